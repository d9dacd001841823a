/*
 * Reads a hinge's current angle from Bullet in degrees, syncing the physics world first; 0 without
 * a hinge constraint.
 */
#include "platform/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/PhysicsWorld.h"

namespace od {

float HingeJoint::angle() const {
  PhysicsWorld::shared().sync();
  auto* hinge = dynamic_cast<btHingeConstraint*>(constraint_);
  return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.f;
}

}  // namespace od
