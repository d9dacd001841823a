/*
 * Binds a key pair to a virtual input axis while enabled; an empty axis name is skipped.
 */
#include "platform/VirtualAxisKeys.h"

#include "platform/Env.h"
#include "platform/Input.h"

namespace od {

void VirtualAxisKeys::OnEnable() {
  if (!axis.empty()) Env::input().bindVirtualAxis(axis, positiveKey, negativeKey);
}

void VirtualAxisKeys::OnDisable() {
  if (!axis.empty()) Env::input().unbindVirtualAxis(axis);
}

}  // namespace od
