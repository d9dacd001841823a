#pragma once
#include <string>

#include "platform/core/Component.h"

namespace od {

// An on-screen button that holds a named virtual axis at `value` (-1..+1) for as long as the
// pointer that pressed it stays down over it, and puts it back to 0 when the pointer lifts or
// slides off, or the button is disabled. A pair of them (+1 and -1 on one axis) works a joint;
// VirtualAxisKeys gives the same axis to the keyboard.
class HoldButton final : public Component {
  OD_COMPONENT(HoldButton)
 public:
  std::string axis;
  float value = 1.f;  // -1..+1

  bool held() const { return held_; }

  void update() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("axis", axis);
    r.field("value", value);
  }

 private:
  void set(bool on);

  bool held_ = false;
  bool pressedHere_ = false;  // the current press began on this button
  bool wasHeld_ = false;
};

}  // namespace od
