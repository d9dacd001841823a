#pragma once
#include <glm/glm.hpp>

namespace od {

class Collider;
class Rigidbody;
class Transform;

// The first shape a ray or line meets.
struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace od
