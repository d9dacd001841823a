#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Joint.h"

namespace od {

// A ball joint: the point `anchor` of its body (its object's frame) is held on the point
// `connectedAnchor` of the connected body (that body's frame), or on that world point when no
// body is connected; the bodies turn freely about it. Unlike the other joints it takes both
// points as given rather than from where the bodies stood when it was built, so the rope can
// slide a point along while the joint lives. Ropes are chains of these.
class RopeJoint final : public Joint {
  OD_COMPONENT(RopeJoint)
 public:
  glm::vec3 anchor{0.f};  // in this object's frame (scaled with it)
  // m, in the connected body's frame (its position and rotation, not its scale), or a world
  // point without a connected body
  glm::vec3 connectedAnchor{0.f};
  // Times per step the solver works this joint; 0 leaves it to the world's default. Chains
  // carrying weight need more than single joints to hold their length.
  int solverIterations = 0;
  // Share of a gap between the two points closed per step (0..1); 0 leaves the world's 0.2. Higher
  // keeps up with a point that slides, at some cost in springiness.
  float errorReduction = 0.f;

  void reflect(Reflector& r) override {
    reflectJoint(r);
    r.field("anchor", anchor);
    r.field("connectedAnchor", connectedAnchor);
    r.field("solverIterations", solverIterations);
    r.field("errorReduction", errorReduction);
  }
  // Moves the connected point; a joint already simulated takes it from the next step.
  void setConnectedAnchor(const glm::vec3& point);
  // How far apart the two points are now (m): 0 when the joint holds perfectly.
  float error() const;

 protected:
  std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& own, btRigidBody* other,
                                                      const glm::vec3& scale) const override;
};

}  // namespace od
