#pragma once
#include <glm/glm.hpp>

namespace od {

// An axis-aligned UI rectangle: (x, y) is its lower-left corner, y grows upwards. Used in canvas
// reference units (RectTransform::rect) and in screen pixels (UISystem::screenRect).
struct UIRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  // Half-open on the right and top edges, so two rects that touch never both hold a point.
  bool contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  bool operator==(const UIRect&) const = default;
};

}  // namespace od
