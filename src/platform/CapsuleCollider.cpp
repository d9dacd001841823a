/*
 * Repairs capsule settings on waking. The two checks are independent: a radius of -0.5 becomes
 * 0.5, and a direction of 3 becomes 1, with a log entry for each.
 */
#include "platform/CapsuleCollider.h"

#include "platform/Log.h"

namespace od {

void CapsuleCollider::Awake() {
  if (radius < 0.f || height < 0.f) {
    Log::Write("CapsuleCollider on " + gameObject().path() +
               ": negative size; using its magnitude");
    radius = std::abs(radius);
    height = std::abs(height);
  }
  if (direction < 0 || direction > 2) {
    Log::Write("CapsuleCollider on " + gameObject().path() + ": direction " +
               std::to_string(direction) + " is not 0, 1 or 2; using 1 (y)");
    direction = 1;
  }
}

}  // namespace od
