/*
 * Ends the conversation by completing the level, provided a GameManager exists.
 */
#include "game/world/cutsenetwo.h"

#include "game/flow/GameManager.h"

namespace od {

void cutsenetwo::finish() {
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
