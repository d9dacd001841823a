#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace od {

// A capsule around `center` (object frame) along the axis `direction` (0 x, 1 y, 2 z).
// `height` is the whole length, end caps included; it is never shorter than the diameter.
class CapsuleCollider final : public Collider {
  OD_COMPONENT(CapsuleCollider)
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  // Out-of-range values are scene mistakes: reported once and made safe.
  void awake() override;
  void reflect(Reflector& r) override {
    r.field("center", center);
    r.field("radius", radius);
    r.field("height", height);
    r.field("direction", direction);
    r.field("isTrigger", isTrigger);
  }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 localHalfExtents() const override {
    glm::vec3 h(radius);
    int axis = (direction >= 0 && direction <= 2) ? direction : 1;
    h[axis] = std::max(height * 0.5f, radius);
    return h;
  }
  ShapeKey shapeKey() const override {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
  }
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
};

}  // namespace od
