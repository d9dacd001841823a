#pragma once
#include "platform/core/Component.h"

namespace od {

// Spins its object about the chosen local axes by a fixed number of degrees every frame (not
// scaled by time).
class WheelMover final : public Component {
  OD_COMPONENT(WheelMover)
 public:
  float turnSpeed = 10.f;  // degrees per frame
  bool X = false, Y = false, Z = false;
  float direction = 1.f;  // -1 reverses

  void reflect(Reflector& r) override {
    r.field("turnSpeed", turnSpeed);
    r.field("X", X);
    r.field("Y", Y);
    r.field("Z", Z);
    r.field("direction", direction);
  }
  void update() override;
};

}  // namespace od
