#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A wall clock whose hands show the device's local time, set every frame about their local z
// axis (relative to their parents): 30 degrees an hour, 6 a minute, 6 a second. With `analog`
// the hands sweep with the fractions; without, they step on whole hours, minutes and seconds.
// Seen from the clock's front (its +z side) positive angles turn clockwise.
class ClockAnimator final : public Component {
  OD_COMPONENT(ClockAnimator)
 public:
  Ref<GameObject> hours;
  Ref<GameObject> minutes;
  Ref<GameObject> seconds;
  bool analog = false;

  void update() override;
  void reflect(Reflector& r) override {
    r.field("hours", hours);
    r.field("minutes", minutes);
    r.field("seconds", seconds);
    r.field("analog", analog);
  }
};

}  // namespace od
