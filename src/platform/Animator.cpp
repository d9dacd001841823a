/*
 * Advances the current state's clock from game time, plus a second clock for a blend target, and
 * stores typed parameters by name. Play and CrossFade check the name against the listed states
 * before touching playback. Both, like Awake and a finished blend in Update, replace the current
 * state through enter. Setters go through writable and getters through readable, which hold a
 * parameter to the kind of its first write.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace od {

bool Animator::HasState(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::reportUnknownState(const std::string& state) const {
  Log::Write("Animator on " + gameObject().path() + ": no state \"" + state + "\"" +
             (controller.empty() ? std::string() : " in controller \"" + controller + "\""));
}

void Animator::enter(const std::string& state, float normalizedTime) {
  // Update passes next_ itself as state, so this copy must come before next_ is cleared; the
  // reverse order would leave an empty state name.
  current_ = state;
  time_ = normalizedTime;
  next_.clear();
  nextTime_ = 0.f;
  blendLeft_ = 0.f;
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) {
    reportUnknownState(state);
    return;
  }
  enter(state, 0.f);
}

void Animator::CrossFade(const std::string& state, float duration) {
  if (!HasState(state)) {
    reportUnknownState(state);
    return;
  }
  // The negated test also sends a NaN duration down the immediate path. With no current state
  // there is no source to blend from.
  if (!(duration > 0.f) || current_.empty()) {
    enter(state, 0.f);
    return;
  }
  // A call during a running blend replaces the target and restarts its clock, while the source
  // state carries on.
  next_ = state;
  nextTime_ = 0.f;
  blendLeft_ = duration;
}

void Animator::Awake() {
  if (current_.empty() && !states.empty()) enter(states.front(), 0.f);
}

void Animator::Update() {
  float dt = Env::time().deltaTime();
  if (dt <= 0.f) return;
  time_ += dt;  // one-second states: one unit of normalised time per second
  if (next_.empty()) return;
  nextTime_ += dt;
  blendLeft_ -= dt;
  // The target keeps the time it gained while blending. A 0.25 s blend stepped by 0.1 s ends on
  // the third update and enters the state at 0.3.
  if (blendLeft_ <= 0.f) enter(next_, nextTime_);
}

const char* Animator::KindName(Kind kind) {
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

// A clash of kinds yields nullptr, and the setters then skip their write, so the stored value and
// kind survive.
Animator::Parameter* Animator::writable(const std::string& name, Kind kind) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Parameter p;
    p.kind = kind;
    return &parameters_.emplace(name, p).first->second;
  }
  if (it->second.kind != kind) {
    Log::Write("Animator on " + gameObject().path() + ": parameter \"" + name + "\" is a " +
               KindName(it->second.kind) + ", not a " + KindName(kind) + "; left unchanged");
    return nullptr;
  }
  return &it->second;
}

// GetBool passes Trigger as alsoOk because both kinds keep their value in b; the number getters
// pass the same kind twice. Both a missing parameter and a clash give nullptr, which the getters
// turn into false or 0.
const Animator::Parameter* Animator::readable(const std::string& name, Kind kind,
                                              Kind alsoOk) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return nullptr;
  if (it->second.kind == kind || it->second.kind == alsoOk) return &it->second;
  // Reads happen every frame: say it once, not sixty times a second.
  if (reported_.insert(name).second)
    Log::Write("Animator on " + gameObject().path() + ": parameter \"" + name + "\" is a " +
               KindName(it->second.kind) + ", read as a " + KindName(kind));
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = writable(name, Kind::Bool)) p->b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = writable(name, Kind::Float)) p->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter* p = writable(name, Kind::Int)) p->i = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = writable(name, Kind::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = writable(name, Kind::Trigger)) p->b = false;
}

bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = readable(name, Kind::Bool, Kind::Trigger);
  return p && p->b;
}
float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = readable(name, Kind::Float, Kind::Float);
  return p ? p->f : 0.f;
}
int Animator::GetInteger(const std::string& name) const {
  const Parameter* p = readable(name, Kind::Int, Kind::Int);
  return p ? p->i : 0;
}

}  // namespace od
