#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A guard who salutes ("mixamo_com") while the player is in the volume and stands at ease
// ("IdleStand") when the player leaves.
class salutescript final : public Component {
  OD_COMPONENT(salutescript)
 public:
  Ref<GameObject> soldier;  // carries the Animator

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override { r.field("soldier", soldier); }

 private:
  void play(const char* state);
};

}  // namespace od
