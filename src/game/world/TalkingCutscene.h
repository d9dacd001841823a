#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// What the two talking cutscenes share. Each time its object is switched on, the cutscene
// takes the camera (OrigCam and Vehicle off) and plays a 14 s conversation: the employee
// talks for 7 s, then goes idle while the boss's speech panel shows and the boss talks for
// 4 s, then 3 s more; at the end the cutscene does its own finish and switches its object off.
//
// When its object goes off (at the end, or earlier when a task script switches it off), the
// camera it took is handed back: OrigCam comes on again if it is still off. Vehicle and
// Controls are left to the task script.
class TalkingCutscene : public Component {
 public:
  Ref<GameObject> OrigCam;   // the camera in use before the cutscene
  Ref<GameObject> Vehicle;   // switched off with it
  Ref<Animator> Employee;    // bools "isTalk" and "isIdle"
  Ref<Animator> Boss;        // bool "isTalk"
  Ref<GameObject> BossText;  // the boss's speech panel
  Ref<GameObject> Fader;     // kept for the scenes that carry it
  Ref<GameObject> Controls;  // the on-screen controls
  Ref<GameObject> RuntimeInst;

  static constexpr float kEmployeeTalks = 7.f;  // s
  static constexpr float kBossTalks = 4.f;      // s
  static constexpr float kPause = 1.f;          // s, then kLastWait
  static constexpr float kLastWait = 2.f;       // s

  bool playing() const { return playing_; }

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override;

 protected:
  // cutsenetwo also takes the on-screen controls away.
  virtual bool hidesControls() const = 0;
  // What the end of the conversation does before the object goes off.
  virtual void finish() = 0;

 private:
  Routine talk();

  bool playing_ = false;
  bool tookCamera_ = false;
};

}  // namespace od
