/*
 * Shows a panel to a Player collider and lets its buttons work the cell door. Opening also
 * restarts the prisoner, then hides the panel and deactivates this object.
 */
#include "game/world/openclosedoorpress.h"

#include "game/world/DoorSwing.h"
#include "platform/anim/Animator.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/Collider.h"

namespace od {

void openclosedoorpress::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player") && btndooropencanvas) btndooropencanvas->setActive(true);
}

void openclosedoorpress::onTriggerExit(Collider& other) {
  if (other.compareTag("Player") && btndooropencanvas) btndooropencanvas->setActive(false);
}

void openclosedoorpress::btnopendoor() {
  DoorSwing::play(jaildoor.get(), "opendoorjail", "jaildooor");
  if (GameObject* p = prisnor.get()) {
    if (auto* mover = p->getComponent<PathFollower>()) mover->startMovingFrom(kReleaseWaypoint);
    if (auto* anim = p->getComponent<Animator>()) anim->setEnabled(true);
  }
  if (btndooropencanvas) btndooropencanvas->setActive(false);
  gameObject().setActive(false);
}

void openclosedoorpress::btncloosedoor() {
  // The panel and this object stay active here, so the door can still be opened after a close
  // press.
  DoorSwing::play(jaildoor.get(), "jaildooor", "opendoorjail");
}

}  // namespace od
