/*
 * Sorts entering bodies by tag, gives each car its own reaction and then opens Trigger through one
 * shared step.
 */
#include "game/world/carcoming.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace od {

void carcoming::onTriggerEnter(Collider& other) {
  if (other.compareTag("car1")) {
    // A "car1" collider without a rigidbody still opens the trigger.
    if (Rigidbody* body = other.attachedRigidbody()) body->useGravity = true;
    openTrigger();
  } else if (other.compareTag("car2")) {
    if (trigger2) trigger2->setActive(true);
    openTrigger();
  }
}

void carcoming::openTrigger() {
  GameObject* t = Trigger.get();
  if (!t) return;
  // Child and box are checked separately, so one missing does not hold back the other.
  if (Transform* first = t->transform().getChild(0)) first->gameObject().setActive(true);
  if (auto* box = t->getComponent<BoxCollider>()) box->setEnabled(true);
}

}  // namespace od
