/*
 * Removes, refreshes or supplies the physics parts of a load, using the enabled flag to make
 * changes count at once.
 */
#include "game/machines/LoadPhysics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace od {

void LoadPhysics::removeBody(GameObject& load) {
  if (auto* rb = load.getComponent<Rigidbody>()) {
    // Destruction waits until the end of the frame; the cleared flag stops the body now and tells
    // ensureBody() not to reuse it.
    rb->setEnabled(false);
    GameObject::destroy(rb);
  }
}

void LoadPhysics::refreshColliders(GameObject& load) {
  for (Collider* c : load.getComponentsInChildren<Collider>(true)) {
    // A collider that was off must stay off, and the toggle below would switch it on.
    if (!c->enabled()) continue;
    c->setEnabled(false);
    c->setEnabled(true);
  }
}

Rigidbody& LoadPhysics::ensureBody(GameObject& load, float mass) {
  auto* rb = load.getComponent<Rigidbody>();
  // A body switched off is one taken away this frame, about to go.
  if (!rb || !rb->enabled()) rb = load.addComponent<Rigidbody>();
  // An existing body gets the new mass and interpolation as well.
  rb->mass = mass;
  rb->interpolation = 1;
  return *rb;
}

}  // namespace od
