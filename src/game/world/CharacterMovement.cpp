/*
 * Turns the input axes, added to the Horizontal and Vertical fields, into camera-relative motion
 * for the motor. Each update moves first and animates second, so the speed chosen in Animations
 * takes effect at the next move. Entering a trigger tagged "complete" hides the gift and clears
 * check, which makes further entries do nothing while it stays false.
 */
#include "game/world/CharacterMovement.h"

#include "game/flow/GameManager.h"
#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace od {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

bool Carrying() {
  // A scene without a game controller (a test ground, the sandbox) carries nothing.
  return GameManager::Instance && GameManager::Instance->Carrying;
}
}  // namespace

void CharacterMovement::awake() {
  motor = getComponent<MotorFunctions>();
  anim = getComponent<Animator>();
  mainCamera = Camera::main();
}

void CharacterMovement::update() {
  MovementAndJumping();
  Animations();
}

void CharacterMovement::MovementAndJumping() {
  Input& input = Env::input();
  float v = input.getAxis("Vertical") + Vertical;
  float h = input.getAxis("Horizontal") + Horizontal;
  // A camera that woke after us (or replaced the first) is picked up here; until there is
  // one the world axes stand in for its view.
  if (!mainCamera) mainCamera = Camera::main();
  glm::vec3 right = mainCamera ? mainCamera->transform().right() : glm::vec3(1.f, 0.f, 0.f);
  // Turning right (1, 0, 0) by -90 degrees about up gives (0, 0, 1). Deriving ahead from right
  // keeps it level when the camera pitches, so looking down does not slow the walk.
  glm::vec3 ahead = Math::angleAxis(-90.f, kUp) * right;
  glm::vec3 d = ahead * v + right * h;
  float length = glm::length(d);
  // Normalising makes a diagonal no faster than a straight line; the zero test avoids dividing by
  // zero when there is no input.
  d = length > 0.f ? d / length : glm::vec3(0.f);
  speed_Move_Multiplier = 1.f;
  MoveDirection(d);
}

void CharacterMovement::MoveDirection(const glm::vec3& value) {
  direction = value * speed_Move_Multiplier;
  Transform& t = transform();
  // With almost no direction there is nothing to look along, so the last facing is kept.
  if (glm::length(direction) > 0.1f) {
    float factor = Math::clamp01(Env::time().deltaTime() * turnSpeed);
    t.setRotation(Math::slerp(t.rotation(), Math::lookRotation(direction, kUp), factor));
  }
  // Facing the way of travel gives full speed, side-on half, facing away none: a reversal
  // turns on the spot first.
  float dot = glm::dot(t.forward(), direction);
  // At speed 0.2 and a unit direction, facing it gives 0.2 * 2 * 5 = 2, and side-on gives 1. From
  // here direction holds the scaled movement, no longer the unit heading.
  direction = direction * (speed * (dot + 1.f) * 5.f);
  if (motor) motor->Move(direction);
}

void CharacterMovement::Moving(const glm::vec3& dir, float mult) {
  // Lasts only until the next MovementAndJumping, which sets the multiplier back to 1.
  speed_Move_Multiplier = mult;
  MoveDirection(dir);
}

void CharacterMovement::Jump() {
  if (motor) motor->jump(speed_jump);
}

void CharacterMovement::Animations() {
  Input& input = Env::input();
  bool key = input.getKey("W") || input.getKey("S") || input.getKey("A") || input.getKey("D");
  bool stick = Horizontal != 0.f || Vertical != 0.f;
  bool carrying = Carrying();
  Animator* a = anim.get();
  // Shift counts only together with a movement key, while any non-zero stick value runs without
  // it.
  if ((key && input.getKey("Left Shift")) || stick) {
    if (a) a->setBool(carrying ? "CarryingWalk" : "Run", true);
    speed = RunSpeed;
  } else if (key) {
    if (a) a->setFloat("Walk", 0.5f);
    speed = 0.2f;
  } else {
    if (a) {
      a->setFloat("Walk", 0.f);
      a->setBool("Run", false);
      a->setBool("CarryingWalk", false);
    }
    speed = 0.05f;
  }
  if (carrying && !stick && a) a->play("CarryingStand");
}

void CharacterMovement::FinishedMovement() {
  if (finishedMovement || !anim || anim->isInTransition()) return;
  // Latches once a state other than "Stand" has played 80 percent; nothing here resets the flag.
  if (anim->currentStateName() != "Stand" && anim->normalizedTime() >= 0.8f)
    finishedMovement = true;
}

void CharacterMovement::DestroyGift() {
  if (gift) GameObject::destroy(gift.get());
}

void CharacterMovement::onTriggerEnter(Collider& other) {
  if (!check || !other.compareTag("complete")) return;
  if (gift) gift->setActive(false);
  GameObject& volume = other.gameObject();
  if (volume.name == "cooking") {
    if (Transform* first = volume.transform().getChild(0)) first->gameObject().setActive(true);
  }
  Log::write("LevelComplete");
  check = false;
}

}  // namespace od
