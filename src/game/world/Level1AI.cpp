/*
 * Counts calls and completes the level after a delay.
 */
#include "game/world/Level1AI.h"

#include "game/flow/GameManager.h"

namespace od {

void Level1AI::treeCounter() {
  ++count;
  // Equality, so a fourth call does not start a second coroutine.
  if (count == 3) startCoroutine(completeSoon());
}

Routine Level1AI::completeSoon() {
  co_await WaitForSeconds{3.f};
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
