#pragma once
#include "platform/physics/Joint.h"

namespace od {

// Holds two bodies (or a body and the world) in the placement they had when it was built.
class FixedJoint final : public Joint {
  OD_COMPONENT(FixedJoint)
 public:
  void reflect(Reflector& r) override { reflectJoint(r); }

 protected:
  std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& own, btRigidBody* other,
                                                      const glm::vec3& scale) const override;
};

}  // namespace od
