/*
 * Checks the size on waking: (2, -1, 3) is logged and becomes (2, 1, 3).
 */
#include "platform/BoxCollider.h"

#include "platform/Log.h"

namespace od {

void BoxCollider::Awake() {
  if (size.x >= 0.f && size.y >= 0.f && size.z >= 0.f) return;
  Log::Write("BoxCollider on " + gameObject().path() + ": negative size; using its magnitude");
  size = glm::abs(size);
}

}  // namespace od
