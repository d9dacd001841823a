#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace od {

// Places a UI element inside its parent's rect. Units are the canvas's reference units; the y
// axis goes UP (origin at the bottom-left of the canvas), like the rest of the UI.
//
// The anchors are fractions of the parent rect: anchorMin and anchorMax mark a box in it, and
// sizeDelta is how much bigger than that box the element is. With both anchors at one point the
// element is simply sizeDelta big. The element is then moved so that its pivot (a fraction of
// its own size) sits at the anchors' reference point plus anchoredPosition, the reference point
// being the point of the anchor box at the same fractions as the pivot.
//
// Only these fields lay the element out: the object's Transform position, rotation and scale
// are not used by the UI. An object under a canvas without a RectTransform is not laid out,
// drawn or hit, and neither is anything below it.
class RectTransform final : public Component {
  OD_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.f, 100.f};
  glm::vec2 anchoredPosition{0.f, 0.f};

  // This element's rect relative to its canvas, in reference units, at the current screen size
  // (Env::ui()). Empty (all zero) when the object is not under a canvas through an unbroken
  // chain of RectTransforms. An object carrying the Canvas covers the whole canvas.
  UIRect rect() const;
  // The rect this element gets inside a parent rect `parent` (the layout rule itself).
  UIRect rectIn(const UIRect& parent) const;

  void reflect(Reflector& r) override;
};

}  // namespace od
