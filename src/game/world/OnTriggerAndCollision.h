#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// A trigger relay: raises the scene-authored On_Trigger when a body enters, stays in or leaves
// the volume, whichever one event onTrigger names.
//
// On entry: with hide_otherobect and a body tagged otherTag, the body's object is switched off
// and the event raised, then raised again unless useTag is on; otherwise, with useTag off, it
// is raised once for any body; with useTag on, once for a body tagged otherTag, unless usefade
// is on, which keeps entries silent. Staying (each physics step) and leaving raise it for any
// body with useTag off, or for a body tagged otherTag with it on.
class OnTriggerAndCollision final : public Component {
  OD_COMPONENT(OnTriggerAndCollision)
 public:
  enum CaseTrigger : int { OnEnter = 0, OnStay = 1, OnExit = 2 };

  bool useTag = false;           // only bodies tagged otherTag count
  bool usefade = false;          // with useTag: entries raise nothing
  bool hide_otherobect = false;  // switch off an entering body tagged otherTag
  std::string otherTag = "Player";
  int onTrigger = OnEnter;  // a CaseTrigger: the volume event that raises On_Trigger
  Event On_Trigger;

  void awake() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("useTag", useTag);
    r.field("usefade", usefade);
    r.field("hide_otherobect", hide_otherobect);
    r.field("otherTag", otherTag);
    r.field("onTrigger", onTrigger);
    r.field("On_Trigger", On_Trigger);
  }

 private:
  // Staying and leaving: any body without useTag, a tagged one with it.
  bool counts(const Collider& other) const;
};

}  // namespace od
