#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "platform/VirtualAxisKeys.h"

namespace od {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.add<Button>();
  registry.add<Text>();
  registry.add<VirtualAxisKeys>();
}

}  // namespace od
