#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A volume that reacts to arriving cars: "car1" is let fall (gravity on), "car2" switches
// trigger2 on; either way the first child of Trigger is shown and Trigger's box volume is
// enabled. Any other body is ignored.
class carcoming final : public Component {
  OD_COMPONENT(carcoming)
 public:
  Ref<GameObject> Trigger;  // carries a box trigger volume and at least one child
  Ref<GameObject> trigger2;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("Trigger", Trigger);
    r.field("trigger2", trigger2);
  }

 private:
  void openTrigger();
};

}  // namespace od
