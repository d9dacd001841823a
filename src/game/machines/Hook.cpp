/*
 * Hangs a touched load on the hook by reparenting it, removing its body and then refreshing its
 * colliders.
 */
#include "game/machines/Hook.h"

#include "game/machines/LoadPhysics.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace od {

void Hook::onCollisionEnter(const Collision& c) {
  // A collider may sit on a child object, so the object that owns the rigid body is preferred as
  // the load.
  GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (!other) return;
  Log::write("Collision with : " + other->name);
  if (!other->compareTag("PickAble")) return;
  Log::write("Collisio with obj");
  other->transform().setParent(&transform(), true);
  LoadPhysics::removeBody(*other);
  // Comes last so that the shapes are taken up under the hook, without the load's old body.
  LoadPhysics::refreshColliders(*other);
}

}  // namespace od
