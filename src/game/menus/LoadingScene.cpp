#include "game/menus/LoadingScene.h"

#include "platform/core/Env.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

namespace od {

void LoadingScene::start() {
  startCoroutine(loadGamePlay());
}

Routine LoadingScene::loadGamePlay() {
  Env::time().setTimeScale(1.f);
  // Hide first so a banner left over from elsewhere is replaced, not doubled.
  Env::ads().hideBanner();
  Env::ads().showBanner(BannerPosition::Top, BannerType::Standard);
  co_await WaitForSeconds{kShowSeconds};
  Env::scenes().loadScene("GamePlay");
}

}  // namespace od
