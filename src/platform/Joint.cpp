/*
 * Keeps the joint registered with the shared physics world while enabled, and unregisters it on
 * destruction.
 */
#include "platform/Joint.h"

#include "platform/PhysicsWorld.h"

namespace od {

Joint::~Joint() {
  if (registry_ >= 0) PhysicsWorld::shared().remove(*this);
}

void Joint::OnEnable() {
  PhysicsWorld::shared().add(*this);
}

void Joint::OnDisable() {
  PhysicsWorld::shared().remove(*this);
}

}  // namespace od
