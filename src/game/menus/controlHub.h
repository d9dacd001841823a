#pragma once
#include "platform/core/Component.h"

namespace od {

// The driving inputs of a vehicle as the scene's on-screen controls write them, plus a
// restart of the scene.
class controlHub final : public Component {
  OD_COMPONENT(controlHub)
 public:
  float Vertical = 0.f;             // throttle, positive forward
  float Horizontal = 0.f;           // steering
  float VerticalMassShift = 0.f;    // copy of Vertical, written with it
  float HorizontalMassShift = 0.f;  // copy of Horizontal, written with it
  bool ESPMode = false;
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;
  bool reverse = false;

  void Accelerate(float race);
  void Reverse(float race);
  void ReverseUp(float race);
  void RightLeftMove(float rightleftval);
  void reverseButtonClicked();
  void reverseButtonClickedUp();
  // Reloads the active scene by its build index (by name when it has none).
  void ResetScene();

  void reflect(Reflector& r) override;
  void start() override;
};

}  // namespace od
