#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"

namespace od {

void SphereCollider::awake() {
  if (radius >= 0.f) return;
  Log::write("SphereCollider on " + gameObject().path() + ": negative radius; using its magnitude");
  radius = -radius;
}

}  // namespace od
