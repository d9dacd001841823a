#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// Raises `onPointerDown` when the Button on its object is pressed and `onPointerUp` when that
// press ends (released, slid off, or the button switched off), for controls that act while held.
class PointerEvents final : public Component {
  OD_COMPONENT(PointerEvents)
 public:
  Event onPointerDown;
  Event onPointerUp;

  void reflect(Reflector& r) override {
    r.field("onPointerDown", onPointerDown);
    r.field("onPointerUp", onPointerUp);
  }
  void update() override;
  void onDisable() override;

 private:
  bool down_ = false;
};

}  // namespace od
