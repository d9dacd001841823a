#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace od {

// Moves the on-foot player's capsule: eases the horizontal velocity towards the one asked for,
// adds gravity and jumps, and checks for ground every frame.
class MotorFunctions final : public Component {
  OD_COMPONENT(MotorFunctions)
 public:
  float gravityMultiplier = 1.f;  // of the built-in 90 units/s²
  float lerpTime = 10.f;          // rate of the horizontal easing, per second

 private:
  glm::vec3 moveDirection{0.f};    // applied this frame; y is always fallVelocity
  glm::vec3 targetDirection{0.f};  // asked for by Move
  float fallVelocity = 0.f;        // units/s, up is positive
  Ref<CharacterController> controller;

 public:
  float distanceToGround = 0.1f;  // half the collider's height, measured when the scene starts

 private:
  bool isGrounded = false;
  Ref<Collider> myCollider;

 public:
  static constexpr float kGravity = 90.f;

  // A non-finite request is logged and dropped: once in the easing it would never leave.
  void Move(const glm::vec3& dir);
  // Drops the horizontal motion at once; falling goes on.
  void Stop();
  // Ignored unless the last ground check found ground.
  void jump(float jumpSpeed);
  bool onGroundCheck();

  // Read-outs for tools and tests.
  bool grounded() const { return isGrounded; }
  float verticalSpeed() const { return fallVelocity; }
  glm::vec3 velocity() const { return moveDirection; }

  void awake() override;
  void start() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("gravityMultiplier", gravityMultiplier);
    r.field("lerpTime", lerpTime);
    r.field("distanceToGround", distanceToGround);
    r.method("Stop", this, &MotorFunctions::Stop);
    r.method("jump", this, &MotorFunctions::jump);
  }
};

}  // namespace od
