#pragma once
#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"

namespace od {

// A picture filling its RectTransform's rect, tinted by colour; without a sprite it is a plain
// coloured panel. A raycast target catches the pointer: it blocks whatever lies under it, and a
// click on it goes to the button it belongs to (on its object or above it), if any.
class Image final : public Component {
  OD_COMPONENT(Image)
 public:
  Sprite sprite;
  glm::vec4 color{1, 1, 1, 1};  // RGBA 0..1
  bool raycastTarget = true;

  void reflect(Reflector& r) override;
};

}  // namespace od
