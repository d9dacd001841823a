#pragma once
#include "platform/core/Component.h"

namespace od {

// Boarding: the character vanishes (its object is switched off) when a body tagged "Player"
// enters its trigger volume, as a companion gets into the car beside the player.
class HusbandIntoCar final : public Component {
  OD_COMPONENT(HusbandIntoCar)
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace od
