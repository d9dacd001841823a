#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace od {

// Plays named states of a character's animation controller and keeps its parameters.
//
// `controller` names assets/animations/NAME.json (an AnimatorController). When it loads, its
// states, lengths, default state, parameter defaults and transitions rule, and the states'
// keyframe tracks pose this object and its children. When there is no controller file (or no
// asset folder, as in scenes built in code) the scene's `states` list stands in: the first is
// the default state, every state lasts one second, loops and poses nothing.
//
// The default state is entered when the animator wakes unless a state was played before.
// normalizedTime() rises by 1 per state length of game time; its integer part counts the loops
// done (a state that does not loop keeps rising past 1 while its last pose holds). Time, the
// transition checks and the pose all move in LateUpdate, after every Update of the frame, so
// parameters set this frame count at once; at time scale 0 nothing moves. Parameters come into
// being with the controller's defaults or on their first Set; reading one that was never set
// gives false / 0.
class Animator final : public Component {
  OD_COMPONENT(Animator)
 public:
  std::string controller;           // the controller asset's name; may be empty
  std::vector<std::string> states;  // the controller's state names

  // Jumps to `state` at normalised time 0, ending any transition. A state that is already
  // playing (the current one, or the one a blend is heading for) goes on from where it is, so
  // asking for it every frame still animates it. An unknown state is reported and changes
  // nothing.
  void play(const std::string& state);
  // Jumps to `state` at `normalizedTime`, even when it is already playing (0 restarts it).
  void play(const std::string& state, float normalizedTime);
  // Blends into `state` over `duration` seconds of game time: the current state stays the
  // source until the blend ends, then `state` goes on from where the blend brought it.
  void crossFade(const std::string& state, float duration);

  void setBool(const std::string& name, bool value);
  void setFloat(const std::string& name, float value);
  void setInteger(const std::string& name, int value);
  // A trigger stays set until ResetTrigger clears it.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getBool(const std::string& name) const;  // also reads whether a trigger is set
  float getFloat(const std::string& name) const;
  int getInteger(const std::string& name) const;

  bool hasState(const std::string& state) const;
  // The loaded controller, or nullptr when the `states` list stands in.
  const AnimatorController* controllerAsset() const;
  const std::string& currentStateName() const { return current_; }
  float normalizedTime() const { return time_; }
  bool isInTransition() const { return !next_.empty(); }
  const std::string& nextStateName() const { return next_; }

  void awake() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override {
    r.field("controller", controller);
    r.field("states", states);
    r.method("Play", this, static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
    r.method("SetTrigger", this, &Animator::setTrigger);
    r.method("ResetTrigger", this, &Animator::resetTrigger);
  }

 private:
  enum class Kind { Bool, Float, Int, Trigger };
  struct Parameter {
    Kind kind = Kind::Bool;
    bool b = false;
    float f = 0.f;
    int i = 0;
  };
  static const char* kindName(Kind kind);
  // The parameter to write, created with `kind` if new; nullptr (reported) on a kind clash.
  Parameter* writable(const std::string& name, Kind kind);
  // The parameter to read if it exists with one of the kinds; a clash is reported once.
  const Parameter* readable(const std::string& name, Kind kind, Kind alsoOk) const;
  void enter(const std::string& state, float normalizedTime);
  void reportUnknownState(const std::string& state) const;
  void ensureController() const;
  float lengthOf(const std::string& state) const;
  void checkTransitions();
  bool conditionHolds(const AnimatorController::Condition& c) const;
  void applyPose();
  struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
  };

  std::string current_;
  float time_ = 0.f;
  std::string next_;  // target of the running transition, empty when none
  float nextTime_ = 0.f;
  float blendLeft_ = 0.f;
  float blendDuration_ = 0.f;
  mutable bool controllerTried_ = false;
  mutable std::shared_ptr<const AnimatorController> asset_;
  std::map<std::string, Pose, std::less<>> rest_;  // each animated part's pose before posing
  // mutable: filled with the controller's defaults whenever the controller is first needed.
  mutable std::map<std::string, Parameter, std::less<>> parameters_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace od
