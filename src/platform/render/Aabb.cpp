#include "platform/render/Aabb.h"

#include <cmath>

namespace od {

void Aabb::merge(const Aabb& other) {
  if (other.empty()) return;
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

void Aabb::merge(const glm::vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

bool Aabb::intersects(const Aabb& o) const {
  if (empty() || o.empty()) return false;
  return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
         min.z <= o.max.z && o.min.z <= max.z;
}

Aabb Aabb::transformed(const glm::mat4& m) const {
  if (empty()) return {};
  // Centre and half size: the new half size along each axis is the sum of the absolute matrix
  // entries times the old half sizes (Arvo), without visiting the eight corners.
  const glm::vec3 c = center();
  const glm::vec3 h = (max - min) * 0.5f;
  const glm::vec3 nc = glm::vec3(m * glm::vec4(c, 1.f));
  glm::vec3 nh(0.f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) nh[row] += std::abs(m[col][row]) * h[col];
  return {nc - nh, nc + nh};
}

}  // namespace od
