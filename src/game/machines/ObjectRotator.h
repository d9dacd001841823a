#pragma once
#include "platform/core/Component.h"

namespace od {

// Spins its object about its local Z axis at a steady rate.
class ObjectRotator final : public Component {
  OD_COMPONENT(ObjectRotator)
 public:
  float RotationSpeedY = 0.f;  // degrees per second, about local Z

  void reflect(Reflector& r) override { r.field("RotationSpeedY", RotationSpeedY); }
  void update() override;
};

}  // namespace od
