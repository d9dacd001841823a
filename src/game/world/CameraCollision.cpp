/*
 * Slides a camera along a fixed line from its parent, closer when a line cast to its full-distance
 * place hits something. awake takes the direction once from the placed local position, and update
 * then only rescales it. The cast starts at the pivot, so the camera's current position does not
 * affect the result.
 */
#include "game/world/CameraCollision.h"

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace od {

void CameraCollision::reflect(Reflector& r) {
  r.field("minDistance", minDistance);
  r.field("maxDistance", maxDistance);
  r.field("smooth", smooth);
  r.field("dollyDirAdjusted", dollyDirAdjusted);
  r.field("distance", distance);
  r.field("CollisionValue", CollisionValue);
}

void CameraCollision::awake() {
  const glm::vec3 offset = transform().localPosition();
  distance = glm::length(offset);
  if (distance < Math::Epsilon) {
    // No offset gives no direction to dolly along; the camera stays on its pivot.
    Log::write("CameraCollision: " + gameObject().path() +
               " sits on its pivot, so it has no direction to dolly along");
    dollyDir = glm::vec3(0.f);
    distance = 0.f;
    return;
  }
  dollyDir = offset / distance;
}

void CameraCollision::update() {
  const Transform* pivot = transform().parent();
  const glm::vec3 unobstructed = dollyDir * maxDistance;
  // Without a parent the local frame is the world's.
  const glm::vec3 from = pivot ? pivot->position() : glm::vec3(0.f);
  const glm::vec3 desired = pivot ? pivot->transformPoint(unobstructed) : unobstructed;

  RaycastHit hit;
  // With the defaults, a hit at 3 gives 3 * 0.2 = 0.6, which the clamp raises to minDistance, 1.
  if (Physics::linecast(from, desired, hit))
    distance = Math::clamp(hit.distance * CollisionValue, minDistance, maxDistance);
  else
    distance = maxDistance;

  // A 0.02 s frame at smooth 10 covers a fifth of the remaining gap.
  const float t = Env::time().deltaTime() * smooth;
  transform().setLocalPosition(Math::lerp(transform().localPosition(), dollyDir * distance, t));
}

}  // namespace od
