/*
 * Waits five seconds in a coroutine begun by start, then loads the main menu.
 */
#include "game/menus/SplashScene.h"

#include "platform/core/Env.h"
#include "platform/core/SceneManager.h"

namespace od {

void SplashScene::start() {
  startCoroutine(lateStart());
}

Routine SplashScene::lateStart() {
  co_await WaitForSeconds{5.0f};
  Env::scenes().loadScene("MainMenu");
}

}  // namespace od
