#pragma once
#include "platform/core/Component.h"

namespace od {

// A water hazard: two seconds after the player or a machine (tagged "Player", "Moblie Crane",
// "Loader" or "Truck") enters it, the game is over. Each such entry starts its own wait.
class WaterDetector final : public Component {
  OD_COMPONENT(WaterDetector)
 public:
  void onTriggerEnter(Collider& other) override;

 private:
  Routine MekeGameOver();
};

}  // namespace od
