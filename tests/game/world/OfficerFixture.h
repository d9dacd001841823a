#pragma once
// The officer on foot on a floor, with a main camera looking along +z.
#include <string>

#include "game/world/CharacterMovement.h"
#include "game/world/MotorFunctions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "support/PhysicsFixture.h"

namespace od::test {

class OfficerFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    CreateFloor();
    GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 3, -6});
    cam->addComponent<Camera>();
    officer = make("Officer");
    officer->tag = "Player";
    officer->transform().setPosition({0, 1.02f, 0});  // capsule 2 high, feet on the floor
    cc = officer->addComponent<CharacterController>();
    anim = officer->addComponent<Animator>();
    anim->states = {"Stand", "CarryingStand", "salute"};
    anim->play("Stand");  // it woke before it had states
    motor = officer->addComponent<MotorFunctions>();
    mover = officer->addComponent<CharacterMovement>();
    frames(30);  // settle on the floor
  }
  void TearDown() override {
    Env::input().releaseAll();
    PhysicsFixture::TearDown();
  }
  glm::vec3 at() const { return officer->transform().position(); }
  // Planar speed over one second of frames.
  float planarSpeed(float dt = kFrame) {
    glm::vec3 a = at();
    seconds(1.0, dt);
    glm::vec3 b = at();
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  }

  GameObject* officer = nullptr;
  CharacterController* cc = nullptr;
  Animator* anim = nullptr;
  MotorFunctions* motor = nullptr;
  CharacterMovement* mover = nullptr;
};

}  // namespace od::test
