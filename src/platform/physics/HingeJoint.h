#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Joint.h"

namespace od {

// Lets its body turn only about `axis` through `anchor` (both in its object's frame), within
// [limitMin, limitMax] degrees when `useLimits` is set.
class HingeJoint final : public Joint {
  OD_COMPONENT(HingeJoint)
 public:
  glm::vec3 anchor{0.f};
  glm::vec3 axis{1.f, 0.f, 0.f};
  bool useLimits = false;
  float limitMin = 0.f;
  float limitMax = 0.f;

  void reflect(Reflector& r) override {
    reflectJoint(r);
    r.field("anchor", anchor);
    r.field("axis", axis);
    r.field("useLimits", useLimits);
    r.field("limitMin", limitMin);
    r.field("limitMax", limitMax);
  }
  // The current angle about the axis in degrees, 0 where it was built.
  float angle() const;

 protected:
  std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& own, btRigidBody* other,
                                                      const glm::vec3& scale) const override;
};

}  // namespace od
