/*
 * Shows the button panel to a Player collider and turns the panel's two presses into door
 * animations. Opening deactivates this object at once, while closing hands over to a coroutine
 * that finishes the level first.
 */
#include "game/world/doorclosepress.h"

#include "game/flow/GameManager.h"
#include "game/world/DoorSwing.h"
#include "platform/physics/Collider.h"

namespace od {

void doorclosepress::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player") && btndoorclosecanvas) btndoorclosecanvas->setActive(true);
}

void doorclosepress::onTriggerExit(Collider& other) {
  if (other.compareTag("Player") && btndoorclosecanvas) btndoorclosecanvas->setActive(false);
}

void doorclosepress::btnopendoor() {
  DoorSwing::play(jaildoor.get(), "opendoorjail", "jaildooor");
  if (btndoorclosecanvas) btndoorclosecanvas->setActive(false);
  gameObject().setActive(false);
}

void doorclosepress::btncloosedoor() {
  DoorSwing::play(jaildoor.get(), "jaildooor", "opendoorjail");
  if (btndoorclosecanvas) btndoorclosecanvas->setActive(false);
  // Deactivation is left to the end of lockedUp, so the object stays active through the one-second
  // wait.
  startCoroutine(lockedUp());
}

Routine doorclosepress::lockedUp() {
  co_await WaitForSeconds{1.f};
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
  gameObject().setActive(false);
}

}  // namespace od
