/*
 * Tells the GameManager which cube the player stands in and shows the interact button for the same
 * time; a missing manager or button is skipped.
 */
#include "game/flow/CheckpointCube.h"

#include "game/flow/GameManager.h"
#include "platform/physics/Collider.h"

namespace od {

void CheckpointCube::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(kPlayerTag)) return;
  if (GameManager::Instance) GameManager::Instance->CurrentTrigger = &gameObject();
  if (InteractButton) InteractButton->setActive(true);
}

void CheckpointCube::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag(kPlayerTag)) return;
  if (GameManager::Instance) GameManager::Instance->CurrentTrigger = nullptr;
  if (InteractButton) InteractButton->setActive(false);
}

// Hides the button without relying on an exit event, as the cube may be disabled with the player
// inside.
void CheckpointCube::onDisable() {
  if (InteractButton) InteractButton->setActive(false);
}

}  // namespace od
