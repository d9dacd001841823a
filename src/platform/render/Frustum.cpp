#include "platform/render/Frustum.h"

namespace od {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns): a clip-space bound such as x <= w is a plane in
  // world space, row3 - row0 (Gribb and Hartmann).
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.f) p /= length;
  }
}

bool Frustum::intersects(const Aabb& box) const {
  if (box.empty()) return false;
  for (const glm::vec4& p : planes_) {
    // The box's corner furthest along the plane's normal: if even it is outside, all are.
    const glm::vec3 far{p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                        p.z >= 0.f ? box.max.z : box.min.z};
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.f) return false;
  }
  return true;
}

}  // namespace od
