#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btRigidBody;

namespace od {

struct PhysicsEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit values of Rigidbody::constraints.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

// Puts its object (and the colliders on it and its children) under the physics world. A dynamic
// body writes its pose to the Transform after each fixed step; a kinematic one follows its
// Transform and pushes dynamic bodies out of the way. Moving the Transform of a dynamic body by
// hand places the body there at the next step.
class Rigidbody final : public Component {
  OD_COMPONENT(Rigidbody)
 public:
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits, world axes
  // 0 none, 1 interpolate: between fixed steps the Transform is placed between the last two
  // simulated poses, so a body stepped at 50 Hz moves smoothly on a faster display.
  int interpolation = 0;
  // A body moving with less energy than this (per unit mass) for a while goes to sleep until
  // something touches it; 0 keeps it awake.
  float sleepThreshold = 0.005f;

  ~Rigidbody() override;
  void reflect(Reflector& r) override {
    r.field("mass", mass);
    r.field("drag", drag);
    r.field("angularDrag", angularDrag);
    r.field("useGravity", useGravity);
    r.field("isKinematic", isKinematic);
    r.field("constraints", constraints);
    r.field("interpolation", interpolation);
    r.field("sleepThreshold", sleepThreshold);
    r.method("WakeUp", this, &Rigidbody::wakeUp);
    r.method("Sleep", this, &Rigidbody::sleep);
  }
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& w);
  glm::vec3 position() const;
  glm::quat rotation() const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void wakeUp();
  void sleep();
  bool isSleeping() const;

 private:
  friend class PhysicsWorld;
  btRigidBody* live() const;  // builds pending bodies first

  int registry_ = -1;
  PhysicsEntry* entry_ = nullptr;
  btRigidBody* body_ = nullptr;
  // Kept while no simulated body exists (not yet built, or rebuilt after a change nearby).
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  // Its velocity was set by hand since the last step (the world keeps the one a step left).
  bool velocitySet_ = false;
};

}  // namespace od
