/*
 * Turns the two anchors into a Bullet point-to-point constraint, lets the connected one move while
 * that constraint lives, and measures the gap between them from the current poses.
 */
#include "platform/physics/RopeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"

namespace od {

namespace {
btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
}  // namespace

void RopeJoint::setConnectedAnchor(const glm::vec3& point) {
  connectedAnchor = point;
  // Before the constraint exists the stored point is enough, since createConstraint() reads it;
  // the cast holds because that method makes no other kind.
  if (auto* p2p = static_cast<btPoint2PointConstraint*>(constraint_)) p2p->setPivotB(bt(point));
}

float RopeJoint::error() const {
  const Transform& t = transform();
  const glm::vec3 here = t.position() + t.rotation() * (anchor * t.lossyScale());
  Rigidbody* other = connectedBody.get();
  const glm::vec3 there =
      other ? other->transform().position() + other->transform().rotation() * connectedAnchor
            : connectedAnchor;
  return glm::length(here - there);
}

std::unique_ptr<btTypedConstraint> RopeJoint::createConstraint(btRigidBody& own, btRigidBody* other,
                                                               const glm::vec3& scale) const {
  std::unique_ptr<btPoint2PointConstraint> p2p;
  const btVector3 pivot = bt(anchor * scale);
  if (other)
    p2p = std::make_unique<btPoint2PointConstraint>(own, *other, pivot, bt(connectedAnchor));
  else {
    p2p = std::make_unique<btPoint2PointConstraint>(own, pivot);
    // Bullet's one-body constructor puts the second pivot where the first stands now, so the
    // wanted world point must replace it.
    p2p->setPivotB(bt(connectedAnchor));
  }
  if (solverIterations > 0) p2p->setOverrideNumSolverIterations(solverIterations);
  if (errorReduction > 0.f) p2p->setParam(BT_CONSTRAINT_ERP, std::min(errorReduction, 1.f));
  return p2p;
}

}  // namespace od
