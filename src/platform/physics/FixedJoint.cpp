/*
 * Welds the body's own origin to the placement recorded by Joint, so the relative pose from the
 * first build is what Bullet holds, not the pose at a later rebuild.
 */
#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace od {

std::unique_ptr<btTypedConstraint> FixedJoint::createConstraint(btRigidBody& own,
                                                                btRigidBody* other,
                                                                const glm::vec3&) const {
  const glm::vec3& p = framePosition();
  const glm::quat& q = frameRotation();
  const btTransform inOther(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  const btTransform frameA = btTransform::getIdentity();
  if (other) return std::make_unique<btFixedConstraint>(own, *other, frameA, inOther);
  // Bullet's shared fixed body stands for the world, making inOther a world-space frame.
  return std::make_unique<btFixedConstraint>(own, btTypedConstraint::getFixedBody(), frameA,
                                             inOther);
}

}  // namespace od
