/*
 * Ends the level when a car1 collider enters, after switching off the Trigger object if set.
 */
#include "game/world/onofftriggr.h"

#include "game/flow/GameManager.h"
#include "platform/physics/Collider.h"

namespace od {

void onofftriggr::onTriggerEnter(Collider& other) {
  if (!other.compareTag("car1")) return;
  if (Trigger) Trigger->setActive(false);
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
