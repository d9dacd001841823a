#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

class btRigidBody;
class btTypedConstraint;

namespace od {

// Ties the Rigidbody on its object to `connectedBody`, or to the world when that is empty.
// The two bodies' relative placement is taken when the joint is first built. `connectedBody` may
// be changed at any time: from the next step the joint holds its body to the new one (or to the
// world) where it then stands. The same holds when the connected body goes away.
class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;

  ~Joint() override;
  void onEnable() final;
  void onDisable() final;

 protected:
  void reflectJoint(Reflector& r) { r.field("connectedBody", connectedBody); }
  // A new Bullet constraint of this kind holding `own` to `other` (to the world when null);
  // `scale` is the scale of own object. The physics world owns it.
  virtual std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& own, btRigidBody* other,
                                                              const glm::vec3& scale) const = 0;
  // Where this body's frame sat in the other side's frame when the joint was first built.
  const glm::vec3& framePosition() const { return otherPosition_; }
  const glm::quat& frameRotation() const { return otherRotation_; }
  btTypedConstraint* constraint_ = nullptr;  // owned by the physics world

 private:
  friend class PhysicsWorld;
  int registry_ = -1;
  bool framed_ = false;
  bool warned_ = false;
  // The other side the frame below was taken for (none: the world).
  Ref<Rigidbody> framedWith_;
  bool framedToBody_ = false;
  // Where this body's frame sits in the connected body's frame (or the world's).
  glm::vec3 otherPosition_{0.f};
  glm::quat otherRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace od
