#include "game/menus/MainMenuUI.h"

#include <limits>
#include <string>

#include "game/flow/Preferences.h"
#include "game/menus/StoreLinks.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/OperatingSystem.h"

namespace od {

void MainMenuUI::start() {
  srcBtnClick = gameObject().addComponent<AudioSource>();
  if (TemporaryLoading) TemporaryLoading->setActive(false);

  // We may come back from a paused game: sound and time run again in the menu.
  Env::audio().setPause(false);
  Env::time().setTimeScale(1.f);

  Preferences& prefs = Preferences::Instance();
  int count = prefs.RateUs();
  if (count < std::numeric_limits<int>::max()) {
    prefs.RateUs(++count);
  } else {
    Log::write("rateUs count is at its limit and stays there");
  }
  Log::write(std::to_string(count));
  // Every eighth visit is when the rating prompt would come.
  if ((count & 7) == 0) Log::write("in rateus");

  if (PromoIcon) PromoIcon->setActive(true);
}

void MainMenuUI::btn_Play() {
  PlaySound();
  if (TemporaryLoading) TemporaryLoading->setActive(true);
  Env::scenes().loadScene("LevelSelection");
}

void MainMenuUI::btnYard() {
  PlaySound();
  if (TemporaryLoading) TemporaryLoading->setActive(true);
  Env::scenes().loadScene("Yard");
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  Env::os().openURL(StoreLinks::MoreGames());
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  Env::os().openURL(StoreLinks::ThisGame());
}

void MainMenuUI::PlaySound() {
  // A click before start (or after the source was removed) just stays silent.
  if (!srcBtnClick) return;
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->play();
}

}  // namespace od
