#pragma once
#include <glm/glm.hpp>

#include "game/world/MotorFunctions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace od {

// The officer on foot: turns input into a camera-relative direction, turns towards it, picks
// the walk, run or idle speed with its animation parameters, and hands the velocity to the
// motor on the same object. Also reacts once to a "complete" volume (gift handed over, cooking
// started).
class CharacterMovement final : public Component {
  OD_COMPONENT(CharacterMovement)
 private:
  Ref<MotorFunctions> motor;

 public:
  float speed = 0.5f;  // rewritten every frame by Animations()
  float move_Magnitude = 0.05f;
  float speed_Attack = 1.5f;
  float speed_Move_WhileAttack = 0.1f;
  float turnSpeed = 10.f;
  float speed_jump = 20.f;

 private:
  bool finishedMovement = true;

 public:
  float RunSpeed = 0.8f;

 private:
  bool check = true;  // arms the "complete" volume; never re-armed
  float speed_Move_Multiplier = 1.f;
  glm::vec3 direction{0.f};
  Ref<Animator> anim;
  Ref<Camera> mainCamera;

 public:
  Ref<GameObject> gift;
  // Added to the input axes; non-zero counts as stick input, which always means running.
  float Horizontal = 0.f;
  float Vertical = 0.f;

  glm::vec3 MoveDirection() const { return direction; }
  void MoveDirection(const glm::vec3& value);
  // One move at `mult` times the usual speed; the next input-driven move is back at 1.
  void Moving(const glm::vec3& dir, float mult);
  void Jump();
  void FinishedMovement();
  bool Movementfinished() const { return finishedMovement; }
  void Movementfinished(bool value) { finishedMovement = value; }
  void DestroyGift();
  void MovementAndJumping();
  void Animations();

  void awake() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("speed", speed);
    r.field("move_Magnitude", move_Magnitude);
    r.field("speed_Attack", speed_Attack);
    r.field("speed_Move_WhileAttack", speed_Move_WhileAttack);
    r.field("turnSpeed", turnSpeed);
    r.field("speed_jump", speed_jump);
    r.field("RunSpeed", RunSpeed);
    r.field("gift", gift);
    r.field("Horizontal", Horizontal);
    r.field("Vertical", Vertical);
    r.method("Jump", this, &CharacterMovement::Jump);
    r.method("FinishedMovement", this, &CharacterMovement::FinishedMovement);
    r.method("Movementfinished", this,
             static_cast<void (CharacterMovement::*)(bool)>(&CharacterMovement::Movementfinished));
    r.method("DestroyGift", this, &CharacterMovement::DestroyGift);
    r.method("MovementAndJumping", this, &CharacterMovement::MovementAndJumping);
    r.method("Animations", this, &CharacterMovement::Animations);
  }
};

}  // namespace od
