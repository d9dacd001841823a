#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"

namespace od {

void BoxCollider::awake() {
  if (size.x >= 0.f && size.y >= 0.f && size.z >= 0.f) return;
  Log::write("BoxCollider on " + gameObject().path() + ": negative size; using its magnitude");
  size = glm::abs(size);
}

}  // namespace od
