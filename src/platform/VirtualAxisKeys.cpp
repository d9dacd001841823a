#include "platform/VirtualAxisKeys.h"

#include "platform/Env.h"
#include "platform/Input.h"

namespace od {

void VirtualAxisKeys::OnEnable() {
  if (!axis.empty()) Env::input().bindVirtualAxis(axis, positiveKey, negativeKey);
}

}  // namespace od
