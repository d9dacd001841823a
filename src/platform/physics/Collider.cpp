#include "platform/physics/Collider.h"
#include "platform/core/Env.h"

#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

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
  if (dynamic_cast<const CharacterController*>(this)) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  glm::vec3 h = localHalfExtents();
  if (dynamic_cast<const CharacterController*>(this)) {
    glm::vec3 c = t.position() + shapeCenter();
    return {c - h, c + h};
  }
  if (dynamic_cast<const SphereCollider*>(this)) {
    glm::vec3 s = glm::abs(t.lossyScale());
    glm::vec3 c = t.transformPoint(shapeCenter());
    float r = h.x * std::max({s.x, s.y, s.z});
    return {c - glm::vec3(r), c + glm::vec3(r)};
  }
  Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner =
        shapeCenter() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    glm::vec3 w = t.transformPoint(corner);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

}  // namespace od
