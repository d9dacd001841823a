/*
 * Turns a negative radius positive at wake-up, so -2 becomes 2, and logs it.
 */
#include "platform/SphereCollider.h"

#include "platform/Log.h"

namespace od {

void SphereCollider::Awake() {
  if (radius >= 0.f) return;
  Log::Write("SphereCollider on " + gameObject().path() + ": negative radius; using its magnitude");
  radius = -radius;
}

}  // namespace od
