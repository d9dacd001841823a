/*
 * Animates transforms through reusable slots, each holding one tween's target, end points, clock
 * and callback. The move, turn, scale and aim calls go through start(), which fills a slot, links
 * it into its object's list and appends it to order_. step() walks order_, calls begin() once the
 * delay has passed, then apply() until finish() frees the slot. Callbacks may start or stop tweens
 * and so reallocate slots_, which is why they run only after finish() has let the slot go.
 */
#include "platform/anim/TweenService.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace od {

TweenService& Env::tweens() {
  // Code running with no engine still gets a working service; nothing steps it but the caller.
  static TweenService fallback;
  return slots().tweens ? *slots().tweens : fallback;
}

// Only the pointer is kept, so the service must outlive its installation; nullptr brings tweens()
// back to the fallback.
void Env::setTweens(TweenService* tweens) {
  slots().tweens = tweens;
}

float TweenService::sane(float seconds) {
  return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

TweenService::Slot* TweenService::slot(std::uint32_t index, std::uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  Slot& s = slots_[index];
  // A freed slot is either not live or live again under a higher generation; both give nullptr to
  // an old handle.
  return s.live && s.generation == generation ? &s : nullptr;
}

const TweenService::Slot* TweenService::slot(std::uint32_t index, std::uint32_t generation) const {
  return const_cast<TweenService*>(this)->slot(index, generation);
}

bool TweenService::targetAlive(const Slot& s) const {
  // An empty weak_ptr also counts as expired, so `linked` is what tells a tween with no link from
  // one whose link has died.
  return !s.targetToken.expired() && !(s.linked && s.linkToken.expired());
}

Tween TweenService::start(Transform& target, Kind kind, std::uint8_t channels, glm::vec3 to,
                          float seconds) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // The reset clears what the previous tween left, but the generation must survive it: going back
  // to 0 would let old handles match again.
  const std::uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.live = true;
  s.kind = kind;
  s.channels = channels;
  s.duration = sane(seconds);
  const Time& clock = Env::time();
  s.startGame = clock.time();
  s.startReal = clock.unscaledTime();
  s.target = &target;
  s.targetToken = target.token();
  s.to = to;
  if (kind == Kind::Rotate || kind == Kind::RotateLocal) s.rotTo = Math::euler(to);
  s.serial = nextSerial_++;
  // link() finds the list through s.target and appends at its tail, so it comes after the target
  // is set and keeps the list in start order.
  link(index);
  order_.push_back({index, generation});
  ++active_;
  return Tween(this, index, generation);
}

Tween TweenService::move(Transform& target, glm::vec3 position, float seconds) {
  return start(target, Kind::Move, kPosition, position, seconds);
}
Tween TweenService::moveLocal(Transform& target, glm::vec3 localPosition, float seconds) {
  return start(target, Kind::MoveLocal, kPosition, localPosition, seconds);
}
Tween TweenService::moveLocalX(Transform& target, float x, float seconds) {
  return start(target, Kind::MoveLocal, kPosX, {x, 0.f, 0.f}, seconds);
}
Tween TweenService::moveLocalY(Transform& target, float y, float seconds) {
  return start(target, Kind::MoveLocal, kPosY, {0.f, y, 0.f}, seconds);
}
Tween TweenService::moveLocalZ(Transform& target, float z, float seconds) {
  return start(target, Kind::MoveLocal, kPosZ, {0.f, 0.f, z}, seconds);
}
Tween TweenService::rotate(Transform& target, glm::vec3 eulerDegrees, float seconds) {
  return start(target, Kind::Rotate, kRotation, eulerDegrees, seconds);
}
Tween TweenService::rotateLocal(Transform& target, glm::vec3 localEulerDegrees, float seconds) {
  return start(target, Kind::RotateLocal, kRotation, localEulerDegrees, seconds);
}
Tween TweenService::scale(Transform& target, glm::vec3 localScale, float seconds) {
  return start(target, Kind::Scale, kScale, localScale, seconds);
}
Tween TweenService::scale(Transform& target, float uniformScale, float seconds) {
  return scale(target, glm::vec3(uniformScale), seconds);
}
Tween TweenService::lookAt(Transform& target, glm::vec3 worldPoint, float seconds) {
  return start(target, Kind::LookAt, kRotation, worldPoint, seconds);
}

void TweenService::begin(std::uint32_t index, bool claim) {
  Slot& s = slots_[index];
  s.begun = true;
  Transform& t = *s.target;
  switch (s.kind) {
    case Kind::Move:
      s.from = t.position();
      break;
    case Kind::MoveLocal:
      s.from = t.localPosition();
      break;
    case Kind::Rotate:
      s.rotFrom = t.rotation();
      break;
    case Kind::RotateLocal:
      s.rotFrom = t.localRotation();
      break;
    case Kind::Scale:
      s.from = t.localScale();
      break;
    case Kind::LookAt: {
      s.rotFrom = t.rotation();
      const glm::vec3 dir = s.to - t.position();
      // Already at the point: nothing to aim along, so it keeps its heading.
      s.rotTo = glm::length(dir) > Math::Epsilon ? Math::lookRotation(dir) : s.rotFrom;
      break;
    }
  }
  // finish() passes false for a tween that lands without having moved, so the others on the object
  // keep what they drive.
  if (!claim) return;
  // Take the properties over from the tweens already driving them.
  const Bucket* b = findBucket(s.target);
  for (std::uint32_t i = b ? b->head : kNone; i != kNone;) {
    Slot& other = slots_[i];
    const std::uint32_t next = other.next;  // finishing unlinks it
    // Tweens still in their delay are left alone; they claim for themselves when they begin. An
    // expired token marks a tween of a destroyed object whose address this transform now has.
    if (i != index && other.begun && (other.channels & s.channels) &&
        !other.targetToken.expired()) {
      // For example, a whole local move has channels 7; when a moveLocalX (1) begins, 7 & ~1
      // leaves 6, so the older one goes on with Y and Z.
      other.channels &= static_cast<std::uint8_t>(~s.channels);
      // Only a local position tween can carry on with the axes it has left.
      if (other.kind != Kind::MoveLocal || other.channels == 0) finish(i, false, 0);
    }
    i = next;
  }
}

void TweenService::apply(Slot& s, float eased) {
  Transform& t = *s.target;
  auto rotation = [&] {
    // The ends are returned exactly, free of interpolation rounding.
    if (eased == 0.f) return s.rotFrom;
    if (eased == 1.f) return s.rotTo;
    return Math::slerpUnclamped(s.rotFrom, s.rotTo, eased);
  };
  switch (s.kind) {
    case Kind::Move:
      t.setPosition(eased == 1.f ? s.to : Math::lerpUnclamped(s.from, s.to, eased));
      break;
    case Kind::MoveLocal: {
      const glm::vec3 v = eased == 1.f ? s.to : Math::lerpUnclamped(s.from, s.to, eased);
      // Starts from the current position and replaces the driven axes alone, so axes written by
      // other tweens or by game code survive.
      glm::vec3 p = t.localPosition();
      if (s.channels & kPosX) p.x = v.x;
      if (s.channels & kPosY) p.y = v.y;
      if (s.channels & kPosZ) p.z = v.z;
      t.setLocalPosition(p);
      break;
    }
    case Kind::Rotate:
    case Kind::LookAt:
      t.setRotation(rotation());
      break;
    case Kind::RotateLocal:
      t.setLocalRotation(rotation());
      break;
    case Kind::Scale:
      t.setLocalScale(eased == 1.f ? s.to : Math::lerpUnclamped(s.from, s.to, eased));
      break;
  }
}

std::function<void()> TweenService::finish(std::uint32_t index, bool complete, int lastLeg) {
  Slot& s = slots_[index];
  std::function<void()> callback;
  if (complete && targetAlive(s)) {
    // Completed before it began to move: the start value is still needed for a backwards ending,
    // and LookAt gets its end rotation only in begin().
    if (!s.begun) begin(index, false);
    // A yoyo's odd plays run backwards and so end where the tween began.
    const bool backwards = s.loopType == LoopType::Yoyo && lastLeg % 2 == 1;
    // With 2 yoyo loops lastLeg is 1 and the tween lands on its start value; with 3 it is 2 and it
    // lands on the target.
    apply(s, backwards ? 0.f : 1.f);
    callback = std::move(s.onComplete);
  }
  // unlink() looks the list up by s.target, so it must run before the target is cleared.
  unlink(index);
  s.live = false;
  // From here on handles and order_ entries for this tween no longer match; step() drops the stale
  // entry when it reaches it.
  ++s.generation;
  s.onComplete = nullptr;
  s.targetToken.reset();
  s.linkToken.reset();
  s.target = nullptr;
  free_.push_back(index);
  --active_;
  return callback;
}

void TweenService::stop(std::uint32_t index, std::uint32_t generation, bool complete) {
  Slot* s = slot(index, generation);
  if (!s) return;
  int lastLeg = s->loops > 0 ? s->loops - 1 : 0;
  if (complete && s->loops < 0 && s->begun && s->duration > 0.f) {
    // An endless loop ends at the end of the play it is in.
    const Time& clock = Env::time();
    const double elapsed =
        (s->unscaled ? clock.unscaledTime() - s->startReal : clock.time() - s->startGame) -
        s->delay;
    // Only the parity of the play matters, and reducing it before the cast keeps a very long run
    // within int. With a duration of 2 and 3 seconds elapsed, floor(1.5) is 1, a backwards play
    // for a yoyo.
    lastLeg = static_cast<int>(std::fmod(std::floor(std::max(elapsed, 0.0) / s->duration), 2.0));
  }
  if (auto callback = finish(index, complete, lastLeg)) callback();
}

int TweenService::stopAll(const Transform& target, bool complete) {
  int stopped = 0;
  // Only the tweens that exist now: callbacks may start new ones (later serials) and stop
  // others, so the list is walked afresh after each stop.
  const std::uint64_t limit = nextSerial_;
  for (;;) {
    const Bucket* b = findBucket(&target);
    std::uint32_t i = b ? b->head : kNone;
    // Tweens of a destroyed object at the same address are passed over and left for step() to end.
    while (i != kNone && (slots_[i].serial >= limit || slots_[i].targetToken.expired()))
      i = slots_[i].next;
    if (i == kNone) return stopped;
    ++stopped;
    stop(i, slots_[i].generation, complete);
  }
}

int TweenService::stopAll(const GameObject& target, bool complete) {
  return stopAll(target.transform(), complete);
}

// Tweens waiting out their delay count as well, since they are linked from the moment they are
// made.
bool TweenService::isTweening(const Transform& target) const {
  const Bucket* b = findBucket(&target);
  for (std::uint32_t i = b ? b->head : kNone; i != kNone; i = slots_[i].next)
    if (!slots_[i].targetToken.expired()) return true;
  return false;
}

// --- The per-object index --------------------------------------------------------------------

namespace {
std::size_t hashOf(const Transform* key, std::size_t mask) {
  // Fibonacci hashing of the address; the low bits are alignment.
  const auto v = reinterpret_cast<std::uintptr_t>(key) >> 4;
  return static_cast<std::size_t>(v * 0x9E3779B97F4A7C15ull >> 17) & mask;
}
}  // namespace

// The pointer holds until a bucket is added or erased, since growing reallocates the table and
// erasing shifts entries.
TweenService::Bucket* TweenService::findBucket(const Transform* key) {
  if (buckets_.empty()) return nullptr;
  const std::size_t mask = buckets_.size() - 1;
  // Needs no counter: the table is at most half full, so the probe reaches either the key or an
  // empty bucket.
  for (std::size_t i = hashOf(key, mask);; i = (i + 1) & mask) {
    if (buckets_[i].key == key) return &buckets_[i];
    if (!buckets_[i].key) return nullptr;
  }
}

const TweenService::Bucket* TweenService::findBucket(const Transform* key) const {
  return const_cast<TweenService*>(this)->findBucket(key);
}

TweenService::Bucket& TweenService::bucketFor(const Transform* key) {
  if (Bucket* b = findBucket(key)) return *b;
  // The first key makes 64 buckets; 32 objects fit, and the 33rd (66 > 64) doubles the table to
  // 128.
  if ((bucketsUsed_ + 1) * 2 > buckets_.size()) {
    // Grows only past the most objects ever tweened at once, so steady play allocates nothing.
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(old.empty() ? 64 : old.size() * 2, Bucket{});
    const std::size_t mask = buckets_.size() - 1;
    for (const Bucket& b : old) {
      if (!b.key) continue;
      std::size_t i = hashOf(b.key, mask);
      while (buckets_[i].key) i = (i + 1) & mask;
      buckets_[i] = b;
    }
  }
  const std::size_t mask = buckets_.size() - 1;
  std::size_t i = hashOf(key, mask);
  while (buckets_[i].key) i = (i + 1) & mask;
  buckets_[i].key = key;
  ++bucketsUsed_;
  return buckets_[i];
}

void TweenService::eraseBucket(const Transform* key) {
  Bucket* b = findBucket(key);
  if (!b) return;
  // Linear probing without tombstones: pull later entries of the run back into the hole.
  const std::size_t mask = buckets_.size() - 1;
  std::size_t hole = static_cast<std::size_t>(b - buckets_.data());
  buckets_[hole] = Bucket{};
  for (std::size_t i = (hole + 1) & mask; buckets_[i].key; i = (i + 1) & mask) {
    // With A and B both at home in 3 and stored in 3 and 4, erasing A empties 3; B's home is not
    // in (3, 4], so it moves to 3 and lookups starting there still find it.
    const std::size_t home = hashOf(buckets_[i].key, mask);
    // Move it if its home lies outside (hole, i], cyclically.
    const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
    if (between) continue;
    buckets_[hole] = buckets_[i];
    buckets_[i] = Bucket{};
    hole = i;
  }
  --bucketsUsed_;
}

void TweenService::link(std::uint32_t index) {
  Slot& s = slots_[index];
  Bucket& b = bucketFor(s.target);
  s.prev = b.tail;
  s.next = kNone;
  if (b.tail != kNone)
    slots_[b.tail].next = index;
  else
    b.head = index;
  b.tail = index;
}

void TweenService::unlink(std::uint32_t index) {
  Slot& s = slots_[index];
  Bucket* b = findBucket(s.target);
  if (!b) return;
  if (s.prev != kNone)
    slots_[s.prev].next = s.next;
  else
    b->head = s.next;
  if (s.next != kNone)
    slots_[s.next].prev = s.prev;
  else
    b->tail = s.prev;
  s.prev = s.next = kNone;
  if (b->head == kNone) eraseBucket(s.target);
}

void TweenService::step() {
  if (stepping_) return;  // a callback cannot step the service it is called from
  stepping_ = true;
  const Time& clock = Env::time();
  const double nowGame = clock.time();
  const double nowReal = clock.unscaledTime();
  // Entries are compacted in place; those appended by callbacks (after n) wait for next step.
  const std::size_t n = order_.size();
  std::size_t kept = 0;
  for (std::size_t r = 0; r < n; ++r) {
    const Entry e = order_[r];
    Slot* s = slot(e.index, e.generation);
    // Stopped, completed or taken over since it was queued; not keeping the entry drops it.
    if (!s) continue;
    if (!targetAlive(*s)) {
      finish(e.index, false, 0);
      continue;
    }
    const double elapsed =
        (s->unscaled ? nowReal - s->startReal : nowGame - s->startGame) - s->delay;
    if (elapsed < 0.0) {
      order_[kept++] = e;
      continue;
    }
    // Claims even when the tween ends in this same step, so a zero-length tween also displaces
    // older ones on its property.
    if (!s->begun) begin(e.index, true);
    const int lastLeg = s->loops > 0 ? s->loops - 1 : 0;
    const double plays = s->duration > 0.f ? elapsed / s->duration : 0.0;
    if (s->duration <= 0.f || (s->loops > 0 && plays >= s->loops)) {
      // Lands by the last play rather than by `plays`, so a long frame that overshoots still ends
      // exactly on the final value.
      if (auto callback = finish(e.index, true, lastLeg)) callback();
      continue;
    }
    const double leg = std::floor(plays);
    // With a duration of 2 and 6.5 seconds elapsed, plays is 3.25: leg 3, progress 0.25. A yoyo
    // runs odd legs backwards, giving 0.75.
    float progress = static_cast<float>(plays - leg);
    if (s->loopType == LoopType::Yoyo && std::fmod(leg, 2.0) == 1.0) progress = 1.f - progress;
    apply(*s, Easing::evaluate(s->ease, progress));
    order_[kept++] = e;
  }
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept),
               order_.begin() + static_cast<std::ptrdiff_t>(n));
  stepping_ = false;
}

}  // namespace od
