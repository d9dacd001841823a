#include "game/menus/LevelSelection.h"

#include <string>

#include "game/flow/Preferences.h"
#include "platform/Button.h"
#include "platform/Env.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace od {

namespace {
GameObject* lockOf(Button& button) {
  for (Transform* child : button.transform().children())
    if (child->gameObject().name == "lock") return &child->gameObject();
  return nullptr;
}
}  // namespace

void LevelSelection::Start() {
  Env::time().setTimeScale(1.f);

  const int unlocked = Preferences::Instance().LevelUnlock();
  for (std::size_t j = 0; j < levels.size(); ++j) {
    const std::string level = std::to_string(j + 1);
    Button* button = levels[j];
    if (!button) {
      Log::Write("LevelSelection: no button for level " + level + ", skipped");
      continue;
    }
    const bool open = static_cast<int>(j) <= unlocked - 1;
    // Decided before the padlock, so a badly built button still never opens a locked level.
    button->setEnabled(open);

    GameObject* lock = lockOf(*button);
    if (!lock) {
      Log::Write("LevelSelection: level " + level + " button has no \"lock\" child, skipped");
      continue;
    }
    if (open) {
      lock->SetActive(false);
      continue;
    }
    Image* image = lock->GetComponent<Image>();
    if (!image) {
      Log::Write("LevelSelection: level " + level + " lock has no Image, skipped");
      continue;
    }
    if (!multipleLocks) {
      image->sprite = lockSprite;
    } else if (j < multipleLockSprite.size()) {
      image->sprite = multipleLockSprite[j];
    } else {
      Log::Write("LevelSelection: no lock picture for level " + level + ", skipped");
    }
  }
}

void LevelSelection::btn_back() {
  Env::scenes().LoadScene("MainMenu");
}

void LevelSelection::btnSelectLevel(int levelNum) {
  // The level buttons are the game's levels: there is no level without one.
  if (levelNum < 1 || levelNum > static_cast<int>(levels.size())) {
    Log::Write("LevelSelection: there is no level " + std::to_string(levelNum));
    return;
  }
  // Saved now, so the loading screen and the play scene see it after the change.
  Preferences::Instance().Level(levelNum);
  StartCoroutine(LoadLoading());
}

Routine LevelSelection::LoadLoading() {
  co_await NextFrame{};
  Env::scenes().LoadScene("LoadingScene");
}

}  // namespace od
