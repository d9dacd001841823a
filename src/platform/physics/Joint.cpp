/*
 * Registers the joint with the physics world while enabled; destruction removes it if still
 * registered.
 */
#include "platform/physics/Joint.h"
#include "platform/core/Env.h"

#include "platform/physics/PhysicsWorld.h"

namespace od {

Joint::~Joint() {
  if (registry_ >= 0) Env::physics().remove(*this);
}

void Joint::onEnable() {
  Env::physics().add(*this);
}

void Joint::onDisable() {
  Env::physics().remove(*this);
}

}  // namespace od
