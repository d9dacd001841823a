#include "game/menus/SplashScene.h"

#include "platform/Env.h"
#include "platform/SceneManager.h"

namespace od {

void SplashScene::Start() {
  StartCoroutine(lateStart());
}

Routine SplashScene::lateStart() {
  co_await WaitForSeconds{5.0f};
  Env::scenes().LoadScene("MainMenu");
}

}  // namespace od
