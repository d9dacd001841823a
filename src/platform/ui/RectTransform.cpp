/*
 * Gets rects in two ways: rect asks the UISystem, while rectIn is plain arithmetic on these fields
 * and the given parent.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Env.h"
#include "platform/ui/UISystem.h"

namespace od {

UIRect RectTransform::rect() const {
  return Env::ui().canvasSpaceRect(gameObject());
}

UIRect RectTransform::rectIn(const UIRect& parent) const {
  const glm::vec2 origin{parent.x, parent.y};
  const glm::vec2 size{parent.width, parent.height};
  const glm::vec2 lo = origin + anchorMin * size;
  const glm::vec2 hi = origin + anchorMax * size;
  const glm::vec2 own = (hi - lo) + sizeDelta;
  // The anchors' reference point is the point of the anchor box at the pivot's fractions.
  const glm::vec2 reference = lo + (hi - lo) * pivot;
  // In an 800x600 parent at 0, with anchors and pivot (1, 1), offset -16 and size 220, the corner
  // is (564, 364).
  const glm::vec2 corner = reference + anchoredPosition - pivot * own;
  return {corner.x, corner.y, own.x, own.y};
}

void RectTransform::reflect(Reflector& r) {
  r.field("anchorMin", anchorMin);
  r.field("anchorMax", anchorMax);
  r.field("pivot", pivot);
  r.field("sizeDelta", sizeDelta);
  r.field("anchoredPosition", anchoredPosition);
}

}  // namespace od
