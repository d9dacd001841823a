/*
 * Drives a two-joint drill rig by its virtual axes, one physics step at a time, and compares the
 * joints' normalised angles with hand-counted values. The rig's one frame in the setup lets the
 * component take its starting angles, so later axis changes act on those. The arm's command passes
 * to the drill's pitch once the arm is at its limit.
 */
#include "game/machines/Driller.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"

namespace od {
namespace {

using J = LimitedJointStep;

class DrillerTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* rig = make("Rig");
    arm = joint("Arm", {5, 0, 0}, rig);
    drill = joint("Drill", {0, 0, 0}, arm);
    d = rig->addComponent<Driller>();
    d->arm = arm;
    d->drill = drill;
    d->arm_min_limit = -10, d->arm_max_limit = 20;
    d->drill_min_limit = -6, d->drill_max_limit = 6;
    d->arm_ver = "DrillArm";
    d->drill_hor = "DrillSwing";
    frames(1);
  }
  GameObject *arm, *drill;
  Driller* d;
};

TEST_F(DrillerTest, TheArmAxisIsReversedAndAtItsLimitPitchesTheDrillInstead) {
  axis("DrillArm", 1);
  steps(3);
  EXPECT_NEAR(angle(arm, J::X), -1.f, 1e-3f);  // 5 - 3 x 2
  steps(5);                                    // on to -11: past -10 by less than a step
  EXPECT_NEAR(angle(arm, J::X), -11.f, 1e-3f);
  EXPECT_NEAR(angle(drill, J::X), 0.f, 1e-3f);
  steps(2);  // the arm refuses: the drill pitches instead
  EXPECT_NEAR(angle(arm, J::X), -11.f, 1e-3f);
  EXPECT_NEAR(angle(drill, J::X), -4.f, 1e-3f);
  steps(5);  // until its own limit
  EXPECT_NEAR(angle(drill, J::X), -6.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::X), -11.f, 1e-3f);
}

// At 2 degrees a step the swing reaches -6 after three steps, and the other seven are refused.
TEST_F(DrillerTest, TheDrillSwingsWithinItsLimitsAndNothingMovesWithoutControl) {
  axis("DrillSwing", -1);
  steps(10);
  EXPECT_NEAR(angle(drill, J::Y), -6.f, 1e-3f);
  axis("DrillSwing", 0);
  d->canControll = false;
  axis("DrillArm", -1);
  steps(5);
  EXPECT_NEAR(angle(arm, J::X), 5.f, 1e-3f);
}

TEST_F(DrillerTest, WorksOnItsOwnCopiesAndNeverReadsTheJointsAgain) {
  // The joint shows 15 here, yet the next step writes 5 + 2 = 7 over it, so an outside turn is
  // lost.
  arm->transform().setLocalEulerAngles({15, 0, 0});  // moved by something else after start
  axis("DrillArm", -1);
  steps(1);
  EXPECT_NEAR(angle(arm, J::X), 7.f, 1e-3f);  // its own copy: 5 + 2
  EXPECT_NEAR(d->armAngles().x, 7.f, 1e-3f);
}

}  // namespace
}  // namespace od
