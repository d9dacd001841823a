#include "platform/physics/HingeJoint.h"
#include "platform/core/Env.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace od {

float HingeJoint::angle() const {
  Env::physics().sync();
  auto* hinge = dynamic_cast<btHingeConstraint*>(constraint_);
  return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.f;
}

}  // namespace od
