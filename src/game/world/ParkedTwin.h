#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

class Collider;

// On a drivable car that waits switched off where a parked stand-in (its twin) is shown until a
// level hands the officer into it. While the car is out, the twin's own colliders are switched
// off: a task may leave the twin standing for a moment after the car appears in its place (or
// for good), and a car switched on inside a solid box is pushed out of it, down through the
// floor. They are switched on again when the car is put away. Colliders on the twin's children
// are left alone.
class ParkedTwin final : public Component {
  OD_COMPONENT(ParkedTwin)
 public:
  Ref<GameObject> twin;  // the stand-in on the car's parking place

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override { r.field("twin", twin); }

 private:
  std::vector<Ref<Collider>> switchedOff_;  // what onEnable turned off, to turn on again
};

}  // namespace od
