#include "game/menus/LevelSelection.h"

#include <algorithm>
#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace od {

namespace {
GameObject* lockOf(Button& button) {
  for (Transform* child : button.transform().children())
    if (child->gameObject().name == "lock") return &child->gameObject();
  return nullptr;
}
}  // namespace

void LevelSelection::start() {
  Env::time().setTimeScale(1.f);

  const int unlocked = Preferences::Instance().LevelUnlock();
  for (std::size_t j = 0; j < levels.size(); ++j) {
    const std::string level = std::to_string(j + 1);
    Button* button = levels[j];
    if (!button) {
      Log::write("LevelSelection: no button for level " + level + ", skipped");
      continue;
    }
    const bool open = static_cast<int>(j) <= unlocked - 1;
    // Decided before the padlock, so a badly built button still never opens a locked level.
    button->setEnabled(open);

    GameObject* lock = lockOf(*button);
    if (!lock) {
      Log::write("LevelSelection: level " + level + " button has no \"lock\" child, skipped");
      continue;
    }
    if (open) {
      lock->setActive(false);
      continue;
    }
    Image* image = lock->getComponent<Image>();
    if (!image) {
      Log::write("LevelSelection: level " + level + " lock has no Image, skipped");
      continue;
    }
    if (!multipleLocks) {
      image->sprite = lockSprite;
    } else if (j < multipleLockSprite.size()) {
      image->sprite = multipleLockSprite[j];
    } else {
      Log::write("LevelSelection: no lock picture for level " + level + ", skipped");
    }
  }
  // Keys and controllers start on the newest level the player can play.
  for (std::size_t j = std::min(levels.size(), static_cast<std::size_t>(std::max(unlocked, 1)));
       j-- > 0;)
    if (Button* b = levels[j]; b && b->enabled()) {
      Env::ui().setFocus(b);
      break;
    }
}

void LevelSelection::btn_back() {
  Env::scenes().loadScene("MainMenu");
}

void LevelSelection::btnSelectLevel(int levelNum) {
  // The level buttons are the game's levels: there is no level without one.
  if (levelNum < 1 || levelNum > static_cast<int>(levels.size())) {
    Log::write("LevelSelection: there is no level " + std::to_string(levelNum));
    return;
  }
  // Saved now, so the loading screen and the play scene see it after the change.
  Preferences::Instance().Level(levelNum);
  startCoroutine(LoadLoading());
}

Routine LevelSelection::LoadLoading() {
  co_await NextFrame{};
  Env::scenes().loadScene("LoadingScene");
}

}  // namespace od
