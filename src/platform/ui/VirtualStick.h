#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

class RectTransform;

// An on-screen stick. A press that lands on it (its own rect, topmost under the pointer) takes
// the pointer; dragging then sets two named virtual axes (-1..+1) from the pointer's offset from
// the rect's centre, `radius` away being full deflection. Releasing, or disabling the stick,
// puts both back to 0. The values can also go to two float fields of a component on `target`
// (the on-foot player's `Horizontal` and `Vertical`, say), found by name so any component fits.
// Keyboard players get the same axes from VirtualAxisKeys.
class VirtualStick final : public Component {
  OD_COMPONENT(VirtualStick)
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0.f;         // reference units; 0: half the smaller side of the stick's rect
  float deadZone = 0.1f;      // deflections below this fraction read as 0
  Ref<RectTransform> handle;  // the knob, moved with the pointer (optional)
  Ref<GameObject> target;     // optional: also written to this object's component fields
  std::string targetComponent = "CharacterMovement";
  std::string horizontalField = "Horizontal";
  std::string verticalField = "Vertical";

  glm::vec2 value() const { return value_; }
  bool held() const { return tracking_; }

  void awake() override;
  void update() override;
  void onDisable() override;
  void reflect(Reflector& r) override;

 private:
  void write(glm::vec2 v);

  glm::vec2 value_{0.f};
  glm::vec2 handleRest_{0.f};
  bool tracking_ = false;
  bool wasHeld_ = false;
};

}  // namespace od
