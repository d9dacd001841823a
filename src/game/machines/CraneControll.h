#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace od {

// The slider-operated tower crane: the slewing slider turns the arm about its local Y, the
// extend slider runs the trolley along the arm's local Z between 3 and 55. A slider only picks a
// direction (0.5 is neutral); the rates are fixed.
class CraneControll final : public Component {
  OD_COMPONENT(CraneControll)
 public:
  Ref<GameObject> rotateArm;    // turns about local Y
  Ref<GameObject> extenderArm;  // runs along local Z
  float speedRote = 5.f;        // degrees per second
  float speedMove = 5.f;        // m/s
  Ref<Slider> rotateSlider;
  Ref<Slider> extendSlider;

  void reflect(Reflector& r) override;
  void update() override;
  // Both sliders back to neutral.
  void Reset();
};

}  // namespace od
