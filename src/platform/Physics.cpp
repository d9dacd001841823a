/*
 * Forwards ray queries and gravity to the shared physics world. Queries pass on queriesHitTriggers
 * as it stands at the call, so a change affects later casts only.
 */
#include "platform/Physics.h"

#include "platform/PhysicsWorld.h"

namespace od {

bool Physics::queriesHitTriggers = true;

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask) {
  return PhysicsWorld::shared().raycast(origin, direction, maxDistance, nullptr, layerMask,
                                        queriesHitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, int layerMask) {
  // Clears what an earlier cast left in the caller's hit.
  hit = RaycastHit{};
  return PhysicsWorld::shared().raycast(origin, direction, maxDistance, &hit, layerMask,
                                        queriesHitTriggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       int layerMask) {
  hit = RaycastHit{};
  float length = glm::length(end - start);
  // Written as a negation so that a NaN length is rejected along with coincident points.
  if (!(length > 1e-7f)) return false;
  // The direction goes in unnormalized with its length as the limit: from the origin to (0, 0, 5)
  // that is (0, 0, 5) and 5.
  return PhysicsWorld::shared().raycast(start, end - start, length, &hit, layerMask,
                                        queriesHitTriggers);
}

glm::vec3 Physics::gravity() {
  return PhysicsWorld::shared().gravity();
}

void Physics::setGravity(const glm::vec3& g) {
  PhysicsWorld::shared().setGravity(g);
}

}  // namespace od
