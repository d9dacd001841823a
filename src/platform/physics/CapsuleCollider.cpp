/*
 * Corrects bad dimensions on waking, then turns radius, whole height and axis into the matching
 * Bullet capsule under the object's scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"

namespace od {

void CapsuleCollider::awake() {
  if (radius < 0.f || height < 0.f) {
    Log::write("CapsuleCollider on " + gameObject().path() +
               ": negative size; using its magnitude");
    radius = std::abs(radius);
    height = std::abs(height);
  }
  if (direction < 0 || direction > 2) {
    Log::write("CapsuleCollider on " + gameObject().path() + ": direction " +
               std::to_string(direction) + " is not 0, 1 or 2; using 1 (y)");
    direction = 1;
  }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) const {
  // Tested again because direction can change after awake, and axis indexes s below.
  const int axis = (direction >= 0 && direction <= 2) ? direction : 1;
  const glm::vec3 s = glm::abs(scale);
  // The radius grows with the larger of the two axes across the capsule.
  const float across = axis == 0   ? std::max(s.y, s.z)
                       : axis == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
  const float r = std::abs(radius) * across;
  // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1. A height below
  // the diameter clamps to 0, leaving a sphere.
  const float cylinder = std::max(0.f, std::abs(height) * s[axis] - 2.f * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace od
