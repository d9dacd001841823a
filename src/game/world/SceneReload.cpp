/*
 * Restores the time scale before asking for the active scene by name, so a reload from a paused
 * game does not start frozen.
 */
#include "game/world/SceneReload.h"

#include "platform/core/Env.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace od {

void SceneReload::Reload() {
  Env::time().setTimeScale(1.f);
  Env::scenes().loadScene(Env::scenes().activeSceneName());
}

}  // namespace od
