/*
 * Supplies the end step of the talking cutscene, choosing the outcome by the current level;
 * without a game manager nothing happens.
 */
#include "game/world/Level1Cutscene.h"

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"

namespace od {

void Level1Cutscene::finish() {
  const int level = Preferences::Instance().Level();
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (level == 3 && gm->father) gm->father->setActive(true);
  if (level == 17) gm->LevelComplete();
}

}  // namespace od
