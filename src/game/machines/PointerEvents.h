#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// Raises `onPointerDown` when the Button on its object is pressed and `onPointerUp` when that
// press ends (released, slid off, or the button switched off), for controls that act while held.
// Holding `key` counts as pressing the button.
class PointerEvents final : public Component {
  OD_COMPONENT(PointerEvents)
 public:
  Event onPointerDown;
  Event onPointerUp;
  std::string key;  // SDL key name; empty: the pointer only

  void reflect(Reflector& r) override {
    r.field("key", key);
    r.field("onPointerDown", onPointerDown);
    r.field("onPointerUp", onPointerUp);
  }
  void update() override;
  void onDisable() override;

 private:
  bool down_ = false;
};

}  // namespace od
