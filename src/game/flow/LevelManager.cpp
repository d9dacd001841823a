#include "game/flow/LevelManager.h"

#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Log.h"

namespace od {

namespace {
// Entry `level - 1` of the list, or nullptr where the list has no object for that level.
GameObject* ForLevel(const RefList<GameObject>& list, int level) {
  if (level < 1 || static_cast<std::size_t>(level) > list.size()) return nullptr;
  return list[static_cast<std::size_t>(level - 1)];
}
}  // namespace

void LevelManager::start() {
  Preferences& prefs = Preferences::Instance();
  // A test level that names no level would be saved as the player's progress: refuse it.
  bool testLevelFits = testLevelNum >= 1 &&
                       (Levels.empty() || static_cast<std::size_t>(testLevelNum) <= Levels.size());
  if (testLevel && !testLevelFits)
    Log::write("LevelManager: test level " + std::to_string(testLevelNum) +
               " is not a level of this scene; playing the stored level");
  if (testLevel && testLevelFits) {
    curLevel = testLevelNum;
    prefs.Level(testLevelNum);
  } else {
    curLevel = prefs.Level();
  }

  if (Player && respawnPlayer) {
    if (GameObject* spawn = ForLevel(playerSpawns, curLevel))
      Player->transform().setPositionAndRotation(spawn->transform().position(),
                                                 spawn->transform().rotation());
  }
  if (GameObject* root = ForLevel(Levels, curLevel)) root->setActive(true);

  Log::write("level " + std::to_string(prefs.Level()));
}

}  // namespace od
