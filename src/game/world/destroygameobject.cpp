#include "game/world/destroygameobject.h"

#include "game/flow/GameManager.h"
#include "platform/physics/Collision.h"

namespace od {

void destroygameobject::onCollisionEnter(const Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Player")) ++thisobjectlimit;
}

void destroygameobject::update() {
  // At or past the limit: two hits landing between two frames must not step over it.
  if (exploded_ || thisobjectlimit < limit) return;
  exploded_ = true;
  startCoroutine(explode());
}

Routine destroygameobject::explode() {
  if (bombparticle) bombparticle->setActive(true);
  co_await WaitForSeconds{kToCutscene};
  if (cutscene) cutscene->setActive(true);
  if (vehicleController) vehicleController->setActive(false);
  co_await WaitForSeconds{kToComplete};
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
