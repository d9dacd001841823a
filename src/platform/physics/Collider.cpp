/*
 * Ties a shape's enabled state to its membership of the physics world and supplies the default
 * pose and bounds, both taken from the transform and the shape's local centre.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Env.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace od {

Collider::~Collider() {
  if (registry_ >= 0) Env::physics().remove(*this);
}

void Collider::onEnable() {
  Env::physics().add(*this);
}

void Collider::onDisable() {
  Env::physics().remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (movedByHand()) return nullptr;
  // The search starts at the shape's own object, so the nearest active body wins; a disabled one
  // is passed over.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider::shapePose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  position = t.transformPoint(shapeCenter());
  rotation = t.rotation();
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const glm::vec3 h = localHalfExtents();
  // Starts inside out so that the first corner sets both ends.
  Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 gives +x, -y, +z.
    glm::vec3 corner =
        shapeCenter() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    glm::vec3 w = t.transformPoint(corner);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

}  // namespace od
