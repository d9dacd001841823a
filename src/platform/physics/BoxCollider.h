#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace od {

// A box-shaped volume in its object's local frame. A trigger box reports bodies entering and
// leaving instead of stopping them; disabling the component switches the volume off.
class BoxCollider final : public Collider {
  OD_COMPONENT(BoxCollider)
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f, 1.f, 1.f};

  // A negative extent is a scene mistake: reported once and taken by its magnitude.
  void awake() override;
  void reflect(Reflector& r) override {
    r.field("center", center);
    r.field("size", size);
    r.field("isTrigger", isTrigger);
  }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 localHalfExtents() const override { return glm::abs(size) * 0.5f; }
  ShapeKey shapeKey() const override {
    return {{center.x, center.y, center.z, size.x, size.y, size.z}};
  }
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
};

}  // namespace od
