#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace od {

// Plays named states of a character's animation controller and keeps its parameters.
//
// The scene lists the controller's state names in `states`; the first is the default state,
// entered when the animator wakes unless a state was played before. Every state lasts one
// second and loops: normalizedTime() rises by 1 per second of game time and its integer part
// counts the loops done. Parameters come into being on their first Set; reading one that was
// never set gives false / 0.
class Animator final : public Component {
  OD_COMPONENT(Animator)
 public:
  std::string controller;           // the controller asset's name; may be empty
  std::vector<std::string> states;  // the controller's state names

  // Jumps to `state` at normalised time 0, ending any transition. An unknown state is
  // reported and changes nothing.
  void Play(const std::string& state);
  // Blends into `state` over `duration` seconds of game time: the current state stays the
  // source until the blend ends, then `state` goes on from where the blend brought it.
  void CrossFade(const std::string& state, float duration);

  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  // A trigger stays set until ResetTrigger clears it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;  // also reads whether a trigger is set
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;

  bool HasState(const std::string& state) const;
  const std::string& currentStateName() const { return current_; }
  float normalizedTime() const { return time_; }
  bool isInTransition() const { return !next_.empty(); }
  const std::string& nextStateName() const { return next_; }

  void Awake() override;
  void Update() override;
  void reflect(Reflector& r) override {
    r.field("controller", controller);
    r.field("states", states);
    r.method("Play", this, &Animator::Play);
    r.method("SetTrigger", this, &Animator::SetTrigger);
    r.method("ResetTrigger", this, &Animator::ResetTrigger);
  }

 private:
  enum class Kind { Bool, Float, Int, Trigger };
  struct Parameter {
    Kind kind = Kind::Bool;
    bool b = false;
    float f = 0.f;
    int i = 0;
  };
  static const char* KindName(Kind kind);
  // The parameter to write, created with `kind` if new; nullptr (reported) on a kind clash.
  Parameter* writable(const std::string& name, Kind kind);
  // The parameter to read if it exists with one of the kinds; a clash is reported once.
  const Parameter* readable(const std::string& name, Kind kind, Kind alsoOk) const;
  void enter(const std::string& state, float normalizedTime);
  void reportUnknownState(const std::string& state) const;

  std::string current_;
  float time_ = 0.f;
  std::string next_;  // target of the running transition, empty when none
  float nextTime_ = 0.f;
  float blendLeft_ = 0.f;
  std::map<std::string, Parameter, std::less<>> parameters_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace od
