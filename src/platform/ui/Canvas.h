#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace od {

// The root of a UI tree. A canvas covers the whole screen and scales its reference resolution
// to it: the scale is the width ratio and the height ratio (screen / reference) mixed in log
// space by matchWidthOrHeight (0 follows the width, 1 the height). Canvases with a higher
// sortingOrder draw on top; between equals, the later one in the hierarchy. Disabling the
// component hides the canvas. A Canvas below another canvas starts a tree of its own.
class Canvas final : public Component {
  OD_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.5f;  // 0..1

  // Every canvas that is enabled on an active object, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UISystem;
  mutable bool warnedBadResolution_ = false;  // one log line per canvas, not per frame
};

}  // namespace od
