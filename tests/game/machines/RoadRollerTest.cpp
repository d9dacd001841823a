#include "game/machines/RoadRoller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MachineFixture.h"

namespace od {
namespace {

class RoadRollerTest : public test::MachineFixture {};

TEST_F(RoadRollerTest, TheFrameTurnsPartWayTowardsTheHeadingTheWheelGives) {
  GameObject* wheel = make("Wheel");
  GameObject* roller = make("Frame");
  GameObject* other = make("Heading");
  auto* r = make("Roller")->addComponent<RoadRoller>();
  r->wheel = wheel;
  r->roller = roller;
  r->other = other;
  other->transform().setEulerAngles({0, 90, 0});
  wheel->transform().setEulerAngles({0, 60, 0});
  frames(1);
  steps(1);
  // The frame moved 2% of the way to the heading's 90 degrees...
  EXPECT_NEAR(Math::toEuler(roller->transform().rotation()).y, 1.8f, 0.05f);
  // ...then the heading took the wheel's y part (sin 30) beside its own w (cos 45).
  const float yaw = 2.f * std::atan2(0.5f, std::cos(Math::Pi / 4)) * Math::Rad2Deg;
  EXPECT_NEAR(Math::toEuler(other->transform().rotation()).y, yaw, 0.05f);
  // Step after step the heading settles on the wheel's yaw, and the frame follows it there.
  steps(400);
  EXPECT_NEAR(Math::angle(other->transform().rotation(), wheel->transform().rotation()), 0.f, 0.1f);
  EXPECT_NEAR(Math::angle(roller->transform().rotation(), wheel->transform().rotation()), 0.f, 1.f);
}

}  // namespace
}  // namespace od
