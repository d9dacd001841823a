#pragma once
#include <string>

#include "platform/core/Component.h"

namespace od {

// Binds two keys to a virtual axis of the on-screen controls while its object is active, so a
// desktop player can drive without touching the screen.
class VirtualAxisKeys final : public Component {
  OD_COMPONENT(VirtualAxisKeys)
 public:
  std::string axis;
  std::string positiveKey;
  std::string negativeKey;

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("axis", axis);
    r.field("positiveKey", positiveKey);
    r.field("negativeKey", negativeKey);
  }
};

}  // namespace od
