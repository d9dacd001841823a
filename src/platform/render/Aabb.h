#pragma once
#include <glm/glm.hpp>

namespace od {

// An axis-aligned box in metres, for culling and for sizing the shadow map. A default box is
// empty: it contains nothing and leaves a box it is merged into unchanged.
struct Aabb {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  static Aabb fromCorners(const glm::vec3& a, const glm::vec3& b) {
    return {glm::min(a, b), glm::max(a, b)};
  }
  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty() ? glm::vec3(0.f) : max - min; }

  void merge(const Aabb& other);
  void merge(const glm::vec3& point);
  bool intersects(const Aabb& other) const;
  // The box around this one carried by an affine transform (rotation and scale widen it).
  Aabb transformed(const glm::mat4& m) const;

  bool operator==(const Aabb&) const = default;
};

}  // namespace od
