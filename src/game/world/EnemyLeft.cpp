/*
 * Recounts the tagged objects each frame and reports the level complete at zero, while a static
 * pointer exposes the latest instance.
 */
#include "game/world/EnemyLeft.h"

#include "game/flow/GameManager.h"

namespace od {

EnemyLeft* EnemyLeft::instance = nullptr;

void EnemyLeft::awake() {
  instance = this;
}

void EnemyLeft::start() {
  myenemiesleft = enterTotalEnimes;
}

void EnemyLeft::update() {
  enemies.clear();
  for (GameObject* e : GameObject::findGameObjectsWithTag("Flesh")) enemies.push_back(e);
  enemiesLeft = static_cast<int>(enemies.size());
  if (enemiesLeft == 0 && GameManager::Instance) GameManager::Instance->LevelComplete();
}

void EnemyLeft::onDestroy() {
  // A newer instance may have taken the pointer over; leave that one in place.
  if (instance == this) instance = nullptr;
}

}  // namespace od
