/*
 * Forwards static scene queries and gravity access to the world that Env::physics() returns,
 * turning a linecast into a raycast as long as its segment.
 */
#include "platform/physics/Physics.h"
#include "platform/core/Env.h"

#include "platform/physics/PhysicsWorld.h"

namespace od {

bool Physics::queriesHitTriggers = true;

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask) {
  return Env::physics().raycast(origin, direction, maxDistance, nullptr, layerMask,
                                queriesHitTriggers);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, int layerMask) {
  // Cleared first because the world fills the hit only on success; a miss then leaves no stale
  // result.
  hit = RaycastHit{};
  return Env::physics().raycast(origin, direction, maxDistance, &hit, layerMask,
                                queriesHitTriggers);
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, int layerMask) {
  RaycastHit hit;
  return linecast(start, end, hit, layerMask);
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       int layerMask) {
  hit = RaycastHit{};
  float length = glm::length(end - start);
  // Written as a negation so a NaN length is rejected along with a near-zero one.
  if (!(length > 1e-7f)) return false;
  // The world normalizes the direction itself, so the raw difference will do: (0,0,0) to (0,0,4)
  // casts along +z for 4 units.
  return Env::physics().raycast(start, end - start, length, &hit, layerMask, queriesHitTriggers);
}

glm::vec3 Physics::gravity() {
  return Env::physics().gravity();
}

void Physics::setGravity(const glm::vec3& g) {
  Env::physics().setGravity(g);
}

}  // namespace od
