#include "game/menus/MainMenuUI.h"

#include <limits>
#include <string>

#include "game/flow/Preferences.h"
#include "game/menus/StoreLinks.h"
#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/OperatingSystem.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace od {

void MainMenuUI::Start() {
  srcBtnClick = gameObject().AddComponent<AudioSource>();
  if (TemporaryLoading) TemporaryLoading->SetActive(false);

  // We may come back from a paused game: sound and time run again in the menu.
  Env::audio().setPause(false);
  Env::time().setTimeScale(1.f);

  Preferences& prefs = Preferences::Instance();
  int count = prefs.RateUs();
  if (count < std::numeric_limits<int>::max()) {
    prefs.RateUs(++count);
  } else {
    Log::Write("rateUs count is at its limit and stays there");
  }
  Log::Write(std::to_string(count));
  // Every eighth visit is when the rating prompt would come.
  if ((count & 7) == 0) Log::Write("in rateus");

  if (PromoIcon) PromoIcon->SetActive(true);
}

void MainMenuUI::btn_Play() {
  PlaySound();
  if (TemporaryLoading) TemporaryLoading->SetActive(true);
  Env::scenes().LoadScene("LevelSelection");
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  Env::os().OpenURL(StoreLinks::MoreGames());
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  Env::os().OpenURL(StoreLinks::ThisGame());
}

void MainMenuUI::PlaySound() {
  // A click before Start (or after the source was removed) just stays silent.
  if (!srcBtnClick) return;
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->Play();
}

}  // namespace od
