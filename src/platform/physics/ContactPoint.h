#pragma once
#include <glm/glm.hpp>

namespace od {

class Collider;

// One point where two shapes touch, in world space. `normal` points from the other shape
// towards this one; `separation` is negative while they overlap.
struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  float separation = 0.f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace od
