/*
 * Builds a Bullet hinge from the anchor, the axis and the frame recorded by Joint, and reads its
 * angle back. Both sides of the hinge are derived from that frame, so a rebuild keeps the original
 * zero angle.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Env.h"
#include "platform/physics/PhysicsWorld.h"

namespace od {

namespace {
btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
}  // namespace

float HingeJoint::angle() const {
  // Synced before constraint_ is read, so the angle comes from the constraint in place afterwards.
  Env::physics().sync();
  auto* hinge = static_cast<btHingeConstraint*>(constraint_);
  return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::createConstraint(btRigidBody& own,
                                                                btRigidBody* other,
                                                                const glm::vec3& scale) const {
  // A zero axis cannot be normalized, so x is used.
  const glm::vec3 along = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  const glm::vec3 pivot = anchor * scale;
  std::unique_ptr<btHingeConstraint> h;
  if (other) {
    const glm::vec3 pivotB = framePosition() + frameRotation() * pivot;
    const glm::vec3 axisB = frameRotation() * along;
    h = std::make_unique<btHingeConstraint>(own, *other, bt(pivot), bt(pivotB), bt(along),
                                            bt(axisB));
  } else {
    h = std::make_unique<btHingeConstraint>(own, bt(pivot), bt(along));
    // Pin the world side where the hinge stood when it was first built.
    const glm::vec3& p = framePosition();
    const glm::quat& q = frameRotation();
    const btTransform inWorld(btQuaternion(q.x, q.y, q.z, q.w), bt(p));
    // The first hinge serves only to let Bullet work out a frame from pivot and axis.
    const btTransform frameA = h->getAFrame();
    h = std::make_unique<btHingeConstraint>(own, frameA);
    // The constructor took the world side from the body's current pose; this replaces it with the
    // recorded one.
    h->getBFrame() = inWorld * frameA;
  }
  // Bullet treats a low limit above the high one as no limit, so 90 and -30 are ordered to -30 and
  // 90.
  if (useLimits)
    h->setLimit(glm::radians(std::min(limitMin, limitMax)),
                glm::radians(std::max(limitMin, limitMax)));
  return h;
}

}  // namespace od
