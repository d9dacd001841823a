#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace od {

// A ball around `center` (object frame); the radius grows with the largest axis of the scale.
class SphereCollider final : public Collider {
  OD_COMPONENT(SphereCollider)
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

  // A negative radius is a scene mistake: reported once and taken by its magnitude.
  void awake() override;
  void reflect(Reflector& r) override {
    r.field("center", center);
    r.field("radius", radius);
    r.field("isTrigger", isTrigger);
  }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 localHalfExtents() const override { return glm::vec3(std::abs(radius)); }
  // A ball stays round: its box is the scaled radius on every axis.
  Bounds bounds() const override;
  ShapeKey shapeKey() const override { return {{center.x, center.y, center.z, radius}}; }
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
};

}  // namespace od
