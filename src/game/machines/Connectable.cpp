/*
 * Collisions set up the coupling and update() undoes it once both flags are set, so a release
 * happens in the frame update and not inside a physics callback.
 */
#include "game/machines/Connectable.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace od {

void Connectable::onCollisionEnter(const Collision& c) {
  GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (!other || !other->compareTag(connectedTag)) return;
  auto* joint = other->getComponent<Joint>();
  if (!joint) return;
  // A tagged body without a joint has already been turned away, so isConnect is set only for a
  // body that had one.
  joint->connectedBody = getComponent<Rigidbody>();
  currentConnected = other;
  isConnect = true;
}

void Connectable::update() {
  if (!isConnect || !isButtonPressed) return;
  if (GameObject* load = currentConnected.get()) {
    if (auto* joint = load->getComponent<Joint>()) {
      joint->setEnabled(false);
      GameObject::destroy(joint);
    }
    load->tag = "Untagged";
    if (auto* rb = load->getComponent<Rigidbody>()) rb->wakeUp();
  }
  // Both flags are cleared even when the coupled body is gone, so an old request cannot release
  // the next load.
  isConnect = false;
  isButtonPressed = false;
}

}  // namespace od
