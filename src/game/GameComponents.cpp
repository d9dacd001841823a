#include "game/GameComponents.h"

#include "game/menus/SplashScene.h"
#include "platform/ComponentRegistry.h"

namespace od {

void RegisterGameComponents(ComponentRegistry& registry) {
  registry.add<SplashScene>();
}

}  // namespace od
