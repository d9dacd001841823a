#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ContactPoint.h"

namespace od {

class Collider;
class GameObject;
class Rigidbody;

// What a component is told about a body it touches: the other side, where they touch and how
// fast the other side moves relative to this one. An exit carries no contact points.
struct Collision {
  Collider* collider = nullptr;    // the other shape
  Rigidbody* rigidbody = nullptr;  // the other shape's body, nullptr when static
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0.f};
};

}  // namespace od
