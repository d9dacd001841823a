/*
 * Pins down the arithmetic the machine controls share: turning an axis value into a command,
 * bringing an angle into a signed range, and stepping a joint against its limits. A step first
 * measures the chosen component, then refuses or applies the whole step vector. The limit is
 * therefore compared with the angle before the move, and a joint may end up to one step beyond it.
 */
#include "game/machines/LimitedJointStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MachineFixture.h"

namespace od {
namespace {

using J = LimitedJointStep;

// Truncation goes towards zero, so both 0.99 and -0.99 give 0. NaN has no integer value and must
// come out as no command.
TEST(LimitedJointStep, OnlyAFullDeflectionCommands) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.f, 0},
               {0.99f, 0},
               {-0.99f, 0},
               {1.f, 1},
               {-1.f, -1},
               {0.5f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(J::truncate(c.in), c.out) << c.in;
}

// The range is open at -180 and closed at 180: 180 stays as it is, while 180.5 becomes 180.5 - 360
// = -179.5.
TEST(LimitedJointStep, AnglesReadBackAreTakenIntoMinus180To180) {
  const struct {
    float in, out;
  } cases[] = {{0.f, 0.f},        {90.f, 90.f},   {180.f, 180.f},
               {180.5f, -179.5f}, {270.f, -90.f}, {359.f, -1.f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(J::normalize(c.in), c.out) << c.in;
}

class LimitedJointStepCases : public test::MachineFixture {};

TEST_F(LimitedJointStepCases, TestsTheLimitBeforeTheStep) {
  // The sign of the state picks the limit, whatever way the step turns. With state 1 and a step of
  // -1 only the upper limit is compared, so a joint at -30 goes on to -31. Limits across the wrap
  // fail likewise: 175 is not below -170, so up is refused.
  const struct {
    const char* what;
    float start;  // local Z, degrees
    int state;
    float min, max, step;
    J::Result result;
    float after;  // normalised local Z
  } cases[] = {
      {"inside, up", 10, 1, -30, 30, 1, J::Result::Moved, 11},
      {"inside, down", 10, -1, -30, 30, 1, J::Result::Moved, 9},
      {"at the upper limit, up", 30, 1, -30, 30, 1, J::Result::Blocked, 30},
      {"at the upper limit, down", 30, -1, -30, 30, 1, J::Result::Moved, 29},
      {"at the lower limit, down", -30, -1, -30, 30, 1, J::Result::Blocked, -30},
      {"at the lower limit, up", -30, 1, -30, 30, 1, J::Result::Moved, -29},
      {"no command", 10, 0, -30, 30, 1, J::Result::Idle, 10},
      {"a state beyond one", 10, 2, -30, 30, 1, J::Result::Idle, 10},
      {"read as 270, compared as -90", 270, 1, -100, -80, 1, J::Result::Moved, -89},
      {"read as 180, stays 180", 180, 1, -170, 179, 1, J::Result::Blocked, 180},
      {"180 going down", 180, -1, -170, 179, 1, J::Result::Moved, 179},
      {"limits across the wrap refuse up", 175, 1, 170, -170, 1, J::Result::Blocked, 175},
      {"one step short of the limit overshoots", 29.5f, 1, -30, 30, 1, J::Result::Moved, 30.5f},
      {"past the limit, only back", 30.5f, 1, -30, 30, 1, J::Result::Blocked, 30.5f},
      {"a negative step turns the other way", 0, 1, -30, 30, -1, J::Result::Moved, -1},
      {"a negative step is not held by the lower limit", -30, 1, -30, 30, -1, J::Result::Moved,
       -31},
  };
  for (const auto& c : cases) {
    GameObject* j = joint(c.what, {0, 0, c.start});
    // No joint can read -999, so finding it afterwards proves that an idle step leaves the output
    // alone. Moved and blocked steps both report the angle from before the step.
    float measured = -999.f;
    EXPECT_EQ(J::step(j->transform(), J::Z, c.min, c.max, {0, 0, c.step}, c.state, measured),
              c.result)
        << c.what;
    EXPECT_NEAR(angle(j, J::Z), c.after, 1e-3f) << c.what;
    if (c.result == J::Result::Idle)
      EXPECT_EQ(measured, -999.f) << c.what;
    else
      EXPECT_NEAR(measured, J::normalize(c.start), 1e-3f) << c.what;
  }
}

TEST_F(LimitedJointStepCases, OnlyTheChosenComponentIsTestedButTheWholeStepIsApplied) {
  GameObject* body = joint("Body", {0, 40, 0});
  float a = 0.f;
  // Y is measured against 30..50; the X part of the step turns the joint as well.
  EXPECT_EQ(J::step(body->transform(), J::Y, 30, 50, {2, 1, 0}, 1, a), J::Result::Moved);
  EXPECT_NEAR(angle(body, J::X), 2.f, 1e-3f);
  EXPECT_NEAR(angle(body, J::Y), 41.f, 1e-3f);

  // The same rule works on a plain vector of angles, without a joint behind it: 0 + 1 x -1 = -1.
  glm::vec3 copy{0, 0, 0};
  EXPECT_EQ(J::step(copy, J::X, -5, 5, {1, 0, 0}, -1, a), J::Result::Moved);
  EXPECT_FLOAT_EQ(copy.x, -1.f);
}

TEST_F(LimitedJointStepCases, SamplesTheNamedVirtualAxis) {
  axis("ExcvatorArm", -1.f);
  EXPECT_EQ(J::sample("ExcvatorArm"), -1);
  axis("ExcvatorArm", 0.99f);
  EXPECT_EQ(J::sample("ExcvatorArm"), 0);
  // A name that was never set reads as 0, so a misspelt axis gives no command and no error.
  EXPECT_EQ(J::sample("NoSuchAxis"), 0);
}

}  // namespace
}  // namespace od
