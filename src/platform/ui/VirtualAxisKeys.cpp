/*
 * Ties the key binding to the component's enabled time, releasing it by axis name; an empty name
 * binds nothing.
 */
#include "platform/ui/VirtualAxisKeys.h"

#include "platform/core/Env.h"
#include "platform/core/Input.h"

namespace od {

void VirtualAxisKeys::onEnable() {
  if (!axis.empty()) Env::input().bindVirtualAxis(axis, positiveKey, negativeKey);
}

void VirtualAxisKeys::onDisable() {
  if (!axis.empty()) Env::input().unbindVirtualAxis(axis);
}

}  // namespace od
