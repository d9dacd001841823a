#pragma once
#include <glm/glm.hpp>

#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace od {

// Scene queries against the running physics world. A mask is a set of layer bits; the default
// leaves out "Ignore Raycast". Rays starting inside a shape do not see that shape.
class Physics {
 public:
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = 1e30f, int layerMask = Layers::kDefaultRaycastMask);
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, int layerMask = Layers::kDefaultRaycastMask);
  static bool linecast(const glm::vec3& start, const glm::vec3& end,
                       int layerMask = Layers::kDefaultRaycastMask);
  static bool linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       int layerMask = Layers::kDefaultRaycastMask);

  static glm::vec3 gravity();
  static void setGravity(const glm::vec3& g);
  // Whether queries see trigger volumes (they do, unless switched off).
  static bool queriesHitTriggers;
};

}  // namespace od
