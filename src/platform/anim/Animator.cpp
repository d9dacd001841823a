/*
 * Plays a controller's states on the object's transform tree. Each lateUpdate advances the clock
 * of the current state and, during a blend, that of the next one, then tests the transitions and
 * writes the sampled channels to the parts. Clocks are normalized: 1 is one pass through a state.
 * The controller asset is read on first need, and parameters written before that keep their
 * values. Without an asset, names are checked against the states list and the clocks still run,
 * but no pose is written.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace od {

void Animator::ensureController() const {
  if (controllerTried_) return;
  // Set before the attempt, so a missing or failed controller is not tried again on every call.
  controllerTried_ = true;
  // Without an asset folder (scenes built in code) there is nothing to read.
  const std::filesystem::path& dir = Env::scenes().assetDir();
  if (controller.empty() || dir.empty()) return;
  asset_ = AnimatorController::load(dir, controller);
  if (!asset_) return;
  for (const AnimatorController::Parameter& p : asset_->parameters) {
    if (parameters_.count(p.name)) continue;  // set before the controller was read
    Parameter v;
    switch (p.kind) {
      case AnimatorController::ParamKind::Bool:
        v.kind = Kind::Bool;
        break;
      case AnimatorController::ParamKind::Float:
        v.kind = Kind::Float;
        break;
      case AnimatorController::ParamKind::Int:
        v.kind = Kind::Int;
        break;
      case AnimatorController::ParamKind::Trigger:
        v.kind = Kind::Trigger;
        break;
    }
    // The one declared number fills all three forms: 2.5 gives true, 2.5 and 2.
    v.b = p.value != 0.f;
    v.f = p.value;
    v.i = static_cast<int>(p.value);
    parameters_.emplace(p.name, v);
  }
}

const AnimatorController* Animator::controllerAsset() const {
  ensureController();
  return asset_.get();
}

bool Animator::hasState(const std::string& state) const {
  ensureController();
  // Once an asset is loaded it alone decides; the states list counts only without one.
  if (asset_) return asset_->state(state) != nullptr;
  return std::find(states.begin(), states.end(), state) != states.end();
}

float Animator::lengthOf(const std::string& state) const {
  const AnimatorController::State* s = asset_ ? asset_->state(state) : nullptr;
  // Falls back to one second, so the clock of a state without an asset entry counts plain seconds.
  return s ? s->length : 1.f;
}

void Animator::reportUnknownState(const std::string& state) const {
  Log::write("Animator on " + gameObject().path() + ": no state \"" + state + "\"" +
             (controller.empty() ? std::string() : " in controller \"" + controller + "\""));
}

void Animator::enter(const std::string& state, float normalizedTime) {
  // Must come before next_ is cleared: lateUpdate passes next_ itself as the argument, and the
  // reverse order would leave current_ empty.
  current_ = state;
  time_ = normalizedTime;
  next_.clear();
  nextTime_ = 0.f;
  blendLeft_ = 0.f;
}

void Animator::play(const std::string& state) {
  if (!hasState(state)) {
    reportUnknownState(state);
    return;
  }
  // Playing the current state again does not restart it, and playing the target of a blend
  // completes the blend at once with its clock kept. Any other state starts at 0.
  if (state == current_)
    enter(state, time_);  // also ends a blend away from it
  else if (state == next_)
    enter(state, nextTime_);
  else
    enter(state, 0.f);
}

void Animator::play(const std::string& state, float normalizedTime) {
  if (!hasState(state)) {
    reportUnknownState(state);
    return;
  }
  // Unlike the overload without a time, this one jumps even when the state is already playing.
  enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0.f);
}

void Animator::crossFade(const std::string& state, float duration) {
  if (!hasState(state)) {
    reportUnknownState(state);
    return;
  }
  // The negated test also catches a NaN duration. With no current state there is nothing to blend
  // from, so the switch is immediate.
  if (!(duration > 0.f) || current_.empty()) {
    enter(state, 0.f);
    return;
  }
  // During a running blend this replaces the target; current_ stays the source and the weight
  // starts again at 0.
  next_ = state;
  nextTime_ = 0.f;
  blendLeft_ = duration;
  blendDuration_ = duration;
}

void Animator::awake() {
  ensureController();
  // A state chosen by play before waking is kept.
  if (!current_.empty()) return;
  if (asset_)
    enter(asset_->defaultState, 0.f);
  else if (!states.empty())
    enter(states.front(), 0.f);
}

void Animator::lateUpdate() {
  float dt = Env::time().deltaTime();
  // While game time stands still, transitions and pose writes stop too.
  if (dt <= 0.f) return;
  ensureController();
  // Half a second in a two second state adds 0.25. The clock is not wrapped here, so it grows past
  // 1 in later loops.
  time_ += dt / lengthOf(current_);
  if (!next_.empty()) {
    nextTime_ += dt / lengthOf(next_);
    blendLeft_ -= dt;
    // Hands over the target's clock, so its motion continues where the blend left it.
    if (blendLeft_ <= 0.f) enter(next_, nextTime_);
  }
  if (!asset_) return;
  // Tested before the pose is written, so an immediate switch already shows in this frame.
  checkTransitions();
  applyPose();
}

bool Animator::conditionHolds(const AnimatorController::Condition& c) const {
  using M = AnimatorController::Mode;
  auto it = parameters_.find(c.parameter);
  Parameter p;  // never set and not declared: false / 0
  if (it != parameters_.end()) p = it->second;
  // Lets Greater and Less compare integers with fractional limits: 3 is greater than 2.5.
  float number = p.kind == Kind::Int ? static_cast<float>(p.i) : p.f;
  switch (c.mode) {
    // Both read the same flag; they differ in checkTransitions, which resets the parameter of a
    // Set condition after use.
    case M::True:
    case M::Set:
      return p.b;
    case M::False:
      return !p.b;
    case M::Greater:
      return number > c.value;
    case M::Less:
      return number < c.value;
    case M::Equals:
      return p.i == static_cast<int>(c.value);
  }
  return false;
}

void Animator::checkTransitions() {
  if (!next_.empty()) return;  // a running blend finishes first
  // The list order is the priority: the first transition that qualifies fires, and at most one
  // does per call.
  for (const AnimatorController::Transition& t : asset_->transitions) {
    // "any" leaves out the transition's own target, which would otherwise keep blending into
    // itself.
    bool from = t.from == current_ || (t.from == "any" && t.to != current_);
    if (!from || (t.hasExitTime && time_ < t.exitTime)) continue;
    bool all = true;
    for (const AnimatorController::Condition& c : t.conditions) all = all && conditionHolds(c);
    if (!all) continue;
    // A trigger is spent by the transition it fires.
    for (const AnimatorController::Condition& c : t.conditions)
      if (c.mode == AnimatorController::Mode::Set) resetTrigger(c.parameter);
    crossFade(t.to, t.duration);
    return;
  }
}

void Animator::applyPose() {
  const AnimatorController::State* from = asset_->state(current_);
  const AnimatorController::State* to = next_.empty() ? nullptr : asset_->state(next_);
  // With 0.1 s left of a 0.3 s blend the target weighs about 0.67. lateUpdate ends the blend when
  // the time runs out, so the weight stays below 1 and the unclamped lerps are enough.
  float weight = to && blendDuration_ > 0.f ? 1.f - blendLeft_ / blendDuration_ : 0.f;
  auto secondsInto = [](const AnimatorController::State* s, float normalized) {
    // A looping state at 2.25 samples at 0.25, while a non-looping one holds its end. A length of
    // 2 s turns 0.25 into 0.5 s.
    float n = s->loop ? normalized - std::floor(normalized) : std::min(normalized, 1.f);
    return n * s->length;
  };
  using P = AnimatorController::Property;
  for (const AnimatorController::Channel& ch : asset_->channels) {
    Transform* t = ch.path.empty() ? &transform() : transform().find(ch.path);
    if (!t) {
      // The prefix keeps part paths apart from the parameter names stored in the same set. The
      // search itself is repeated on each call, so a part added later is picked up.
      if (reported_.insert("part:" + ch.path).second)
        Log::write("Animator on " + gameObject().path() + ": no part \"" + ch.path +
                   "\" for controller \"" + controller + "\"");
      continue;
    }
    auto rest = rest_.find(ch.path);
    // Captured before this part is first written; a later capture would take an animated pose for
    // the rest pose. Channels of one path share the entry.
    if (rest == rest_.end())
      rest = rest_.emplace(ch.path, Pose{t->localPosition(), t->localRotation(), t->localScale()})
                 .first;
    const Pose& r = rest->second;
    // A state that does not key this channel holds the part at its rest pose.
    auto sample = [&](const AnimatorController::State* s, float normalized, glm::vec3 restValue) {
      const AnimatorController::Track* tr = s ? s->track(ch.path, ch.property) : nullptr;
      return tr ? tr->sample(secondsInto(s, normalized)) : restValue;
    };
    switch (ch.property) {
      case P::Position: {
        glm::vec3 v = sample(from, time_, r.position);
        if (to) v = Math::lerpUnclamped(v, sample(to, nextTime_, r.position), weight);
        t->setLocalPosition(v);
        break;
      }
      case P::Scale: {
        glm::vec3 v = sample(from, time_, r.scale);
        if (to) v = Math::lerpUnclamped(v, sample(to, nextTime_, r.scale), weight);
        t->setLocalScale(v);
        break;
      }
      case P::Rotation: {
        // Rotation tracks hold Euler angles. They are converted after sampling, so that the blend
        // between two states runs on quaternions.
        auto rotation = [&](const AnimatorController::State* s, float normalized) {
          const AnimatorController::Track* tr = s ? s->track(ch.path, ch.property) : nullptr;
          return tr ? Math::euler(tr->sample(secondsInto(s, normalized))) : r.rotation;
        };
        glm::quat q = rotation(from, time_);
        if (to) q = Math::slerp(q, rotation(to, nextTime_), weight);
        t->setLocalRotation(q);
        break;
      }
    }
  }
}

const char* Animator::kindName(Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return "bool";
    case Kind::Float:
      return "float";
    case Kind::Int:
      return "integer";
    case Kind::Trigger:
      return "trigger";
  }
  return "?";
}

Animator::Parameter* Animator::writable(const std::string& name, Kind kind) {
  auto it = parameters_.find(name);
  // The first write to an unknown name fixes its kind: after setBool, a setFloat on that name is
  // logged and changes nothing.
  if (it == parameters_.end()) {
    Parameter p;
    p.kind = kind;
    return &parameters_.emplace(name, p).first->second;
  }
  if (it->second.kind != kind) {
    Log::write("Animator on " + gameObject().path() + ": parameter \"" + name + "\" is a " +
               kindName(it->second.kind) + ", not a " + kindName(kind) + "; left unchanged");
    return nullptr;
  }
  return &it->second;
}

const Animator::Parameter* Animator::readable(const std::string& name, Kind kind,
                                              Kind alsoOk) const {
  auto it = parameters_.find(name);
  // An unknown name is not logged; the getters then return false or 0.
  if (it == parameters_.end()) return nullptr;
  if (it->second.kind == kind || it->second.kind == alsoOk) return &it->second;
  // Reads happen every frame: say it once, not sixty times a second.
  if (reported_.insert(name).second)
    Log::write("Animator on " + gameObject().path() + ": parameter \"" + name + "\" is a " +
               kindName(it->second.kind) + ", read as a " + kindName(kind));
  return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
  if (Parameter* p = writable(name, Kind::Bool)) p->b = value;
}
void Animator::setFloat(const std::string& name, float value) {
  if (Parameter* p = writable(name, Kind::Float)) p->f = value;
}
void Animator::setInteger(const std::string& name, int value) {
  if (Parameter* p = writable(name, Kind::Int)) p->i = value;
}
void Animator::setTrigger(const std::string& name) {
  // Stays set until a transition spends it or resetTrigger clears it.
  if (Parameter* p = writable(name, Kind::Trigger)) p->b = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (Parameter* p = writable(name, Kind::Trigger)) p->b = false;
}

bool Animator::getBool(const std::string& name) const {
  // Triggers may be read as bools too, which does not spend them.
  const Parameter* p = readable(name, Kind::Bool, Kind::Trigger);
  return p && p->b;
}
float Animator::getFloat(const std::string& name) const {
  const Parameter* p = readable(name, Kind::Float, Kind::Float);
  return p ? p->f : 0.f;
}
int Animator::getInteger(const std::string& name) const {
  const Parameter* p = readable(name, Kind::Int, Kind::Int);
  return p ? p->i : 0;
}

}  // namespace od
