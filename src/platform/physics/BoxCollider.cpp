/*
 * Makes a negative size positive on waking and builds the Bullet box from scaled half extents.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"

namespace od {

void BoxCollider::awake() {
  if (size.x >= 0.f && size.y >= 0.f && size.z >= 0.f) return;
  Log::write("BoxCollider on " + gameObject().path() + ": negative size; using its magnitude");
  size = glm::abs(size);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) const {
  // The absolute scale keeps a mirrored box positive: size 2 at scale -3 gives 3.
  const glm::vec3 h = localHalfExtents() * glm::abs(scale);
  return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

}  // namespace od
