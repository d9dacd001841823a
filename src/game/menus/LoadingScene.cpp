#include "game/menus/LoadingScene.h"

#include "platform/AdMediation.h"
#include "platform/Env.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace od {

void LoadingScene::Start() {
  StartCoroutine(loadGamePlay());
}

Routine LoadingScene::loadGamePlay() {
  Env::time().setTimeScale(1.f);
  // Hide first so a banner left over from elsewhere is replaced, not doubled.
  Env::ads().HideBanner();
  Env::ads().ShowBanner(BannerPosition::Top, BannerType::Standard);
  co_await WaitForSeconds{kShowSeconds};
  Env::scenes().LoadScene("GamePlay");
}

}  // namespace od
