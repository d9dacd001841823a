/*
 * Prepares a tip and the house banner in start, then hands over to the loadGamePlay coroutine,
 * which shows the banner, waits and opens the play scene.
 */
#include "game/menus/LoadingScene.h"

#include "game/flow/Preferences.h"
#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

namespace od {

// Copies the text piece by piece, with at marking the first character not yet copied. For "Press
// {pause} now", open is 6 and close is 12, so the name is the 5 characters from 7 and at becomes
// 13.
std::string LoadingScene::fillKeys(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    const std::string name = Env::input().keyName(text.substr(open + 1, close - open - 1));
    out += text.substr(at, open - at);
    out += name.empty() ? text.substr(open, close - open + 1) : name;
    at = close + 1;
  }
  // Adds what follows the last complete pair, including a brace that is never closed.
  return out + text.substr(std::min(at, text.size()));
}

void LoadingScene::start() {
  if (Text* t = tip.get(); t && !tips.empty()) {
    // The level number is 1 or more; a bad one still picks a tip.
    const int level = Preferences::Instance().Level();
    // Tips repeat once the levels outnumber them: level 5 with 3 tips gives 4 % 3 = 1, the second
    // tip.
    const std::size_t pick = static_cast<std::size_t>(level > 0 ? level - 1 : 0) % tips.size();
    t->text = fillKeys(tips[pick]);
  }
  // Set before the coroutine starts, so it is in place when showBanner is called.
  if (!houseBanner.empty()) Env::ads().setHouseBanner(houseBanner, houseBannerText);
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
