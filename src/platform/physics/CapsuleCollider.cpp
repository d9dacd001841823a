#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"

namespace od {

void CapsuleCollider::awake() {
  if (radius < 0.f || height < 0.f) {
    Log::write("CapsuleCollider on " + gameObject().path() +
               ": negative size; using its magnitude");
    radius = std::abs(radius);
    height = std::abs(height);
  }
  if (direction < 0 || direction > 2) {
    Log::write("CapsuleCollider on " + gameObject().path() + ": direction " +
               std::to_string(direction) + " is not 0, 1 or 2; using 1 (y)");
    direction = 1;
  }
}

}  // namespace od
