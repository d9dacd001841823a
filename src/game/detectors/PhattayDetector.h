#pragma once
#include "platform/core/Component.h"

namespace od {

// A zone where planks must not go: a plank (tagged "Phattay") that enters ends the game.
class PhattayDetector final : public Component {
  OD_COMPONENT(PhattayDetector)
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace od
