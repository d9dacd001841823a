/*
 * Contrasts two ways of turning: one component adds a fixed angle per frame, the other a rate
 * multiplied by time.
 */
#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/machines/ObjectRotator.h"
#include "game/machines/WheelMover.h"

namespace od {
namespace {

class SpinnersTest : public test::MachineFixture {};

TEST_F(SpinnersTest, AWheelTurnsAFixedAmountEachFrameWhateverTheFrameTime) {
  GameObject* wheel = make("Wheel");
  auto* w = wheel->addComponent<WheelMover>();
  w->X = true;
  w->turnSpeed = 3.f;
  w->direction = -1.f;
  frames(5, 0.01f);
  // Ten frames of 3 x -1 degrees give -30, although the second five last five times as long.
  frames(5, 0.05f);
  EXPECT_NEAR(LimitedJointStep::normalize(wheel->transform().localEulerAngles().x), -30.f, 1e-3f);
}

TEST_F(SpinnersTest, ARotatorTurnsAboutLocalZAtItsRatePerSecond) {
  GameObject* fan = make("Fan");
  fan->transform().setLocalEulerAngles({0, 90, 0});
  fan->addComponent<ObjectRotator>()->RotationSpeedY = 45.f;
  // This frame lets the rotator start before the timed second.
  frames(1);
  seconds(1.0);
  const glm::vec3 e = fan->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 90.f, 0.05f);
  EXPECT_NEAR(e.z, 45.f, 1.f);
}

}  // namespace
}  // namespace od
