/*
 * Builds a rope from rigid links tied by joints, and lengthens, shortens and restrains it while it
 * runs. Links are indexed from the free end, so links_.back() is the start link, and up_[i] ties
 * the top of link i to the link above it. In an open rope, the winch moves the joint below the
 * start link downwards by feed_ and swaps a full link length of feed for a real link, or the
 * reverse. Each fixed step places a kinematic start, runs the winch, then limits the end's
 * velocity using the length and speed the winch left. Changes to the list of links raise version_.
 */
#include "platform/physics/Rope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RopeJoint.h"

namespace od {

namespace {
// Of a stretch already there, the share pulled back per step, and the fastest pull (m/s): enough
// to take out the sag of one step at once, gentle enough not to fling a load.
constexpr float kStretchBias = 0.2f;
constexpr float kMaxPull = 3.f;
// The joints close most of a gap each step, so the top link keeps up with the winch.
constexpr float kErrorReduction = 0.7f;
}  // namespace

Rope::~Rope() = default;

void Rope::reflect(Reflector& r) {
  r.field("startBody", startBody);
  r.field("endBody", endBody);
  r.field("endAnchor", endAnchor);
  r.field("loop", loop);
  r.field("linkCount", linkCount);
  r.field("minLinks", minLinks);
  r.field("maxLinks", maxLinks);
  r.field("resizable", resizable);
  r.field("linkLength", linkLength);
  r.field("linkRadius", linkRadius);
  r.field("linkMass", linkMass);
  r.field("solverIterations", solverIterations);
  r.field("collideLinks", collideLinks);
  r.field("linkLayer", linkLayer);
  r.field("holdLength", holdLength);
  r.field("winchVelocity", winchVelocity);
  r.field("winchAcceleration", winchAcceleration);
  r.field("winchDamping", winchDamping);
  r.method("Rebuild", this, &Rope::rebuild);
}

void Rope::start() {
  if (!built_) rebuild();
}

void Rope::onEnable() {
  // Links are created through the scene and given no parent here, so the rope's own on and off
  // state is passed on by hand.
  for (auto& link : links_)
    if (link) link->gameObject().setActive(true);
}

void Rope::onDisable() {
  for (auto& link : links_)
    if (link) link->gameObject().setActive(false);
}

void Rope::onDestroy() {
  Scene* home = gameObject().scene();
  if (home && home->live()) destroyLinks();
}

const std::vector<Ref<Rigidbody>>& Rope::links() {
  // building_ stops a call made during a rebuild from starting another one.
  if (!built_ && !building_) rebuild();
  return links_;
}

Rigidbody* Rope::startLink() const {
  return links_.empty() ? nullptr : links_.back().get();
}

RopeJoint* Rope::upJointOf(int index) const {
  return index >= 0 && index < static_cast<int>(up_.size()) ? up_[index].get() : nullptr;
}

float Rope::length() const {
  // feed_ is rope already let out below the start link but not yet a link: 10 links of 0.5 with a
  // feed of 0.2 make 5.2.
  return static_cast<float>(links_.size()) * linkLength + feed_;
}

glm::vec3 Rope::startPoint() const {
  // The link's long axis is its local Y, so its upper end lies half a link along +Y.
  if (Rigidbody* s = startLink())
    return s->transform().position() + s->transform().rotation() * glm::vec3(0, linkLength / 2, 0);
  return transform().position();
}

glm::vec3 Rope::endPoint() const {
  if (endBody) return endBody->transform().position() + endBody->transform().rotation() * endAnchor;
  if (!links_.empty() && links_.front()) {
    const Transform& t = links_.front()->transform();
    return t.position() + t.rotation() * glm::vec3(0, -linkLength / 2, 0);
  }
  return transform().position();
}

float Rope::span() const {
  return glm::length(endPoint() - startPoint());
}

void Rope::destroyLinks() {
  for (auto& link : links_)
    if (GameObject* go = link ? &link->gameObject() : nullptr) {
      // Deactivating first makes the link's shape leave its contacts at once.
      go->setActive(false);
      GameObject::destroy(go);
    }
  links_.clear();
  up_.clear();
  endJoint_ = nullptr;
  startJoint_ = nullptr;
  ++version_;
}

GameObject* Rope::makeLink(int index, const glm::vec3& centre, const glm::quat& rotation) {
  Scene* home = gameObject().scene();
  GameObject* link = home->createObject(name() + " Link " + std::to_string(index));
  link->setLayer(linkLayer);
  link->transform().setPositionAndRotation(centre, rotation);
  auto* rb = link->addComponent<Rigidbody>();
  rb->mass = std::max(linkMass, 1e-3f);
  rb->drag = 2.f;         // a little air and internal friction: a rope settles instead of
  rb->angularDrag = 5.f;  // ringing on for ever
  rb->interpolation = 1;
  if (collideLinks) {
    auto* capsule = link->addComponent<CapsuleCollider>();
    capsule->direction = 1;
    capsule->radius = linkRadius;
    // The height never drops below the diameter: a length of 0.1 with a radius of 0.08 gives 0.16.
    capsule->height = std::max(linkLength, 2.f * linkRadius);
  }
  return link;
}

// The joint lives on the lower link and goes with it. upperAnchor is in the upper body's space, or
// a world point when upper is null.
RopeJoint* Rope::linkUp(GameObject& lower, Rigidbody* upper, const glm::vec3& upperAnchor) {
  auto* j = lower.addComponent<RopeJoint>();
  j->anchor = {0.f, linkLength / 2, 0.f};
  j->connectedBody = upper;
  j->connectedAnchor = upperAnchor;
  j->solverIterations = solverIterations;
  j->errorReduction = kErrorReduction;
  return j;
}

void Rope::rebuild() {
  building_ = true;
  destroyLinks();
  // Set before the checks below, so after a build that stops there, links() returns an empty list
  // instead of trying again at each call.
  built_ = true;
  feed_ = 0.f;
  speed_ = 0.f;
  // Written as a negated comparison so that a NaN length is refused as well.
  if (!(linkLength > 0.f) || !gameObject().scene()) {
    building_ = false;
    return;
  }
  // The winch works on the joint between the start link and the next one, so an open rope needs at
  // least two links.
  minLinks = std::max(minLinks, 2);
  maxLinks = std::max(maxLinks, minLinks);
  const int n = std::clamp(linkCount, loop ? 3 : minLinks, maxLinks);
  const float L = linkLength;
  const glm::vec3 p = transform().position();
  const glm::quat q = transform().rotation();

  if (loop) {
    // A regular polygon of n sides of one link length in this object's XY plane.
    const float R = L / (2.f * std::sin(Math::Pi / static_cast<float>(n)));
    // With n = 6 and L = 0.5, R is 0.5 and the corners lie 60 degrees apart. vertex(n) falls on
    // vertex(0), which closes the ring.
    auto vertex = [&](int k) {
      const float a = 2.f * Math::Pi * static_cast<float>(k) / static_cast<float>(n);
      return p + q * glm::vec3(R * std::cos(a), R * std::sin(a), 0.f);
    };
    for (int i = 0; i < n; ++i) {
      const glm::vec3 a = vertex(i), b = vertex(i + 1);
      const glm::quat rot = Math::fromToRotation({0, 1, 0}, glm::normalize(b - a));
      links_.emplace_back(makeLink(i, (a + b) * 0.5f, rot)->getComponent<Rigidbody>());
    }
    // The modulo ties the last link back to link 0, so a loop has n joints where an open rope has
    // n - 1 between its links.
    for (int i = 0; i < n; ++i)
      up_.emplace_back(
          linkUp(links_[i]->gameObject(), links_[(i + 1) % n].get(), {0.f, -L / 2, 0.f}));
  } else {
    glm::vec3 down = q * glm::vec3(0, -1, 0);
    if (endBody) {
      const glm::vec3 tie =
          endBody->transform().position() + endBody->transform().rotation() * endAnchor;
      // A tie point almost on top of the start gives no usable direction, so the rope then hangs
      // along this object's own down.
      if (glm::length(tie - p) > 1e-4f) down = glm::normalize(tie - p);
    }
    const glm::quat rot = Math::fromToRotation(q * glm::vec3(0, -1, 0), down) * q;
    // Built from the start downwards, then indexed from the free end.
    std::vector<Ref<Rigidbody>> made;
    // With n = 4, k = 0 makes link 3, centred half a link from the start, and k = 3 makes link 0,
    // centred 3.5 links away.
    for (int k = 0; k < n; ++k) {
      const glm::vec3 centre = p + down * (L / 2 + static_cast<float>(k) * L);
      made.emplace_back(makeLink(n - 1 - k, centre, rot)->getComponent<Rigidbody>());
    }
    links_.assign(made.rbegin(), made.rend());
    for (int i = 0; i + 1 < n; ++i)
      up_.emplace_back(linkUp(links_[i]->gameObject(), links_[i + 1].get(), {0.f, -L / 2, 0.f}));

    Rigidbody* top = links_.back().get();
    // The start point is turned into the holder's space, so the rope stays tied to the same spot
    // as the holder moves.
    if (Rigidbody* holder = startBody.get()) {
      const Transform& h = holder->transform();
      startJoint_ =
          linkUp(top->gameObject(), holder, glm::inverse(h.rotation()) * (p - h.position()));
    } else {
      startJoint_ = linkUp(top->gameObject(), nullptr, p);
    }
    if (Rigidbody* end = endBody.get()) {
      // The end is brought to the rope's end, turned as the links are.
      const glm::vec3 bottom = p + down * (static_cast<float>(n) * L);
      const glm::quat endRot =
          Math::fromToRotation(q * glm::vec3(0, -1, 0), down) * end->transform().rotation();
      // Subtracting the turned anchor puts the anchor, not the body's origin, at the rope's end.
      // The links are laid out at full length, so 10 links of 0.5 put it 5 from the start even if
      // the body stood 3 away.
      end->transform().setPositionAndRotation(bottom - endRot * endAnchor, endRot);
      auto* j = links_.front()->gameObject().addComponent<RopeJoint>();
      j->anchor = {0.f, -L / 2, 0.f};
      j->connectedBody = end;
      j->connectedAnchor = endAnchor;
      j->solverIterations = solverIterations;
      j->errorReduction = kErrorReduction;
      endJoint_ = j;
    }
  }
  ++version_;
  building_ = false;
}

void Rope::placeKinematicStart() {
  Rigidbody* top = startLink();
  if (!top || !top->isKinematic) return;
  // Hung from this object: the rope follows whatever carries it.
  if (startJoint_ && startJoint_->enabled()) startJoint_->setEnabled(false);
  const glm::quat q = transform().rotation();
  // The centre goes half a link below this object, which leaves the link's upper end exactly on
  // it.
  top->transform().setPositionAndRotation(
      transform().position() + q * glm::vec3(0, -linkLength / 2, 0), q);
}

void Rope::fixedUpdate() {
  if (!built_ || loop || links_.size() < 2) return;
  const float dt = Env::time().deltaTime();
  // The order matters: keepLength() measures from the start link and reads the feed_ and speed_
  // that runWinch() updates.
  placeKinematicStart();
  if (resizable) runWinch(dt);
  if (holdLength) keepLength(dt);
}

void Rope::runWinch(float dt) {
  const float target = winchVelocity;
  const float left = target - speed_;
  // A constant part plus a share of the remaining difference. From 0 towards 2 with acceleration
  // 1, damping 5 and dt 0.02, the change is 0.02 + 2 * 0.095, about 0.21.
  const float change = std::max(winchAcceleration, 0.f) * dt +
                       std::abs(left) * (1.f - std::exp(-std::max(winchDamping, 0.f) * dt));
  speed_ = Math::moveTowards(speed_, target, change);
  if (speed_ == 0.f) return;

  // Positive speed winds in. With links of 0.5, a feed of 0.49 let out at 1 m/s for 0.02 s reaches
  // 0.51, and addLink() leaves 0.01; wound in from 0.01 it reaches -0.01, and removeLink() makes
  // it 0.49. At most one link changes per step.
  feed_ -= speed_ * dt;
  if (feed_ >= linkLength && count() < maxLinks)
    addLink();
  else if (feed_ < 0.f && count() > minLinks)
    removeLink();
  // At the longest the rope is whole links; at the shortest nothing more comes in.
  feed_ = std::clamp(feed_, 0.f, count() >= maxLinks ? 0.f : linkLength);
  // A winch at its limit has to report no speed, because keepLength() would otherwise let the end
  // move off, or force it closer, at a rate the rope no longer follows.
  if ((count() >= maxLinks && speed_ < 0.f) ||
      (count() <= minLinks && speed_ > 0.f && feed_ == 0.f))
    speed_ = 0.f;
  if (RopeJoint* j = upJointOf(count() - 2))
    j->setConnectedAnchor({0.f, -linkLength / 2 - feed_, 0.f});
}

void Rope::addLink() {
  const int n = count();
  Rigidbody* start = startLink();
  RopeJoint* topJoint = upJointOf(n - 2);
  if (!start || !topJoint) return;
  // Taken off before the centre is computed, so the new link sits below the feed that is left.
  // Total length stays the same, and its lower end lands where the feed had reached.
  feed_ -= linkLength;
  const Transform& s = start->transform();
  const glm::vec3 centre =
      s.position() + s.rotation() * glm::vec3(0, -linkLength / 2 - feed_ - linkLength / 2, 0);
  GameObject* link = makeLink(n - 1, centre, s.rotation());
  auto* rb = link->getComponent<Rigidbody>();
  // Starting at the start link's velocity avoids a jerk on the new joints.
  rb->setVelocity(start->isKinematic ? glm::vec3(0.f) : start->velocity());
  RopeJoint* up = linkUp(*link, start, {0.f, -linkLength / 2 - feed_, 0.f});
  topJoint->connectedBody = rb;
  topJoint->setConnectedAnchor({0.f, -linkLength / 2, 0.f});
  // Goes in just before the start link, which must stay last. Its joint is appended to up_, so
  // both lists keep matching indices.
  links_.insert(links_.end() - 1, Ref<Rigidbody>(rb));
  up_.emplace_back(up);
  ++version_;
}

void Rope::removeLink() {
  const int n = count();
  Rigidbody* start = startLink();
  // The joint of the link under the one being removed. With two links there is none, and nothing
  // is changed.
  RopeJoint* below = upJointOf(n - 3);
  if (!start || !below) return;
  feed_ += linkLength;
  // Tied at the place where the removed link's lower end belonged, so the rope below does not
  // jump.
  below->connectedBody = start;
  below->setConnectedAnchor({0.f, -linkLength / 2 - feed_, 0.f});
  if (Rigidbody* gone = links_[n - 2].get()) {
    gone->gameObject().setActive(false);
    GameObject::destroy(&gone->gameObject());
  }
  links_.erase(links_.end() - 2);
  // The removed link's own joint goes; `below` now ties its link to the start.
  up_.erase(up_.end() - 1);
  ++version_;
}

void Rope::keepLength(float dt) {
  Rigidbody* end = endBody ? endBody.get() : (links_.front() ? links_.front().get() : nullptr);
  if (!end || end->isKinematic || !end->isActiveAndEnabled() || !(dt > 0.f)) return;
  const glm::vec3 from = startPoint(), to = endPoint();
  const float dist = glm::length(to - from);
  const float excess = dist - length();
  // A slack rope is left alone, and so is one whose ends nearly coincide, where the direction
  // would be undefined.
  if (excess <= 0.f || dist < 1e-6f) return;
  const glm::vec3 n = (to - from) / dist;
  Rigidbody* start = startLink();
  const glm::vec3 base = start && !start->isKinematic ? start->velocity() : glm::vec3(0.f);
  glm::vec3 v = end->velocity();
  // The end may not move off faster than the rope grows (winding in, it must come closer).
  const float allowed = resizable ? -speed_ : 0.f;
  // Measured relative to the start, so a rope carried along as a whole is not braked. Just the
  // part along the rope is changed below, which leaves sideways swing intact.
  const float outward = glm::dot(v - base, n);
  if (outward > allowed) v -= (outward - allowed) * n;
  // At dt = 0.02, a stretch of 0.05 gives a pull of 0.5 m/s; from 0.3 upwards the cap of 3 m/s
  // holds.
  v -= n * std::min(excess * kStretchBias / dt, kMaxPull);
  end->setVelocity(v);
}

}  // namespace od
