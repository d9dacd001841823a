#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A finish volume for the car: a body tagged "car1" entering it switches Trigger off and
// completes the level.
class onofftriggr final : public Component {
  OD_COMPONENT(onofftriggr)
 public:
  Ref<GameObject> Trigger;
  Ref<GameObject> car2;  // kept for the scenes that carry it

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("Trigger", Trigger);
    r.field("car2", car2);
  }
};

}  // namespace od
