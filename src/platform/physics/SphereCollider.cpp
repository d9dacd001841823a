/*
 * Sizes the world box and the Bullet shape by one rule, the radius's magnitude times the largest
 * scale axis, so the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace od {

namespace {
float largest(const glm::vec3& scale) {
  // Mirrored axes count by size: a scale of (-3, 1, 2) gives 3.
  const glm::vec3 s = glm::abs(scale);
  return std::max({s.x, s.y, s.z});
}
}  // namespace

void SphereCollider::awake() {
  if (radius >= 0.f) return;
  Log::write("SphereCollider on " + gameObject().path() + ": negative radius; using its magnitude");
  radius = -radius;
}

Bounds SphereCollider::bounds() const {
  const Transform& t = transform();
  const glm::vec3 c = t.transformPoint(center);
  // The radius is a public field and may turn negative after awake(), hence the magnitude.
  const float r = std::abs(radius) * largest(t.lossyScale());
  return {c - glm::vec3(r), c + glm::vec3(r)};
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius) * largest(scale));
}

}  // namespace od
