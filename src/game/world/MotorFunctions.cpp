/*
 * Turns stored requests into capsule motion: Move(), Stop() and jump() set velocities, and
 * update() applies them. Each update checks for ground, eases towards the target, moves, and then
 * adds gravity for the next frame.
 */
#include "game/world/MotorFunctions.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace od {

void MotorFunctions::awake() {
  controller = getComponent<CharacterController>();
  myCollider = getComponent<Collider>();
}

void MotorFunctions::start() {
  if (myCollider) distanceToGround = myCollider->bounds().size().y * 0.5f;
}

void MotorFunctions::Move(const glm::vec3& dir) {
  // One test covers all three components: a NaN or infinity spoils the sum, and even opposite
  // infinities add up to NaN.
  if (!std::isfinite(dir.x + dir.y + dir.z)) {
    Log::write("MotorFunctions on " + gameObject().path() + ": non-finite move ignored");
    return;
  }
  targetDirection = dir;
}

void MotorFunctions::Stop() {
  moveDirection = glm::vec3(0.f);
  targetDirection = glm::vec3(0.f);
}

void MotorFunctions::jump(float jumpSpeed) {
  if (isGrounded) fallVelocity = jumpSpeed;
}

bool MotorFunctions::onGroundCheck() {
  if (controller && controller->isGrounded()) return true;
  if (!myCollider) return false;
  // Cast from the centre, so half the height reaches the feet and the extra 0.1 allows a small
  // gap.
  return Physics::raycast(myCollider->bounds().center(), {0.f, -1.f, 0.f}, distanceToGround + 0.1f);
}

void MotorFunctions::update() {
  float dt = Env::time().deltaTime();
  isGrounded = onGroundCheck();
  moveDirection = Math::lerp(moveDirection, targetDirection, dt * lerpTime);
  // Replaces the eased y, so a vertical part in the request given to Move() has no effect.
  moveDirection.y = fallVelocity;
  if (controller) controller->move(moveDirection * dt);
  // No reset on landing: the speed kept then goes on pressing the capsule onto the ground.
  if (!isGrounded) fallVelocity += gravityMultiplier * -kGravity * dt;
}

}  // namespace od
