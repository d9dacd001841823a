/*
 * Drives a bulldozer's arm and blade through their input axes in fixed steps, checking direction,
 * limits and the line logged while the arm is commanded. The blade hangs under the arm, and angles
 * are read locally, so each joint is measured on its own.
 */
#include "game/machines/BullDozerControls.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "platform/core/Log.h"

namespace od {
namespace {

using J = LimitedJointStep;

class BullDozerControlsTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* dozer = make("Bulldozer");
    arm = joint("Arm", {}, dozer);
    blade = joint("Blade", {}, arm);
    c = dozer->addComponent<BullDozerControls>();
    c->arm = arm;
    c->hand = blade;
    c->minArm = -20, c->maxArm = 10;
    c->minHand = -15, c->maxHand = 15;
    c->value = {1, 0, 0};
    frames(1);
    Log::clearHistory();
  }
  GameObject *arm, *blade;
  BullDozerControls* c;
};

TEST_F(BullDozerControlsTest, TheArmAxisWorksAgainstTheBladeAxis) {
  axis("BulldozerArm", 1);
  axis("BulldozerHand", 1);
  steps(4);
  EXPECT_NEAR(angle(arm, J::X), -4.f, 1e-3f);  // +1 lowers the arm angle
  EXPECT_NEAR(angle(blade, J::X), 4.f, 1e-3f);
  axis("BulldozerArm", -1);
  // At one degree a step, going from -4 to 10 takes 14 steps; the other 6 push against the limit.
  steps(20);  // up to maxArm and no further
  EXPECT_NEAR(angle(arm, J::X), 10.f, 1e-3f);
  axis("BulldozerArm", 1);
  steps(40);
  EXPECT_NEAR(angle(arm, J::X), -20.f, 1e-3f);
}

TEST_F(BullDozerControlsTest, EveryStepWithTheArmCommandedLogsEvenAtTheLimit) {
  arm->transform().setLocalEulerAngles({-20, 0, 0});
  axis("BulldozerArm", 1);
  steps(3);
  int lines = 0;
  for (const auto& line : Log::history()) lines += line == "dsdfs";
  EXPECT_EQ(lines, 3);
  EXPECT_NEAR(angle(arm, J::X), -20.f, 1e-3f);
  // The count covers the whole history, so a total still at 3 means the half-pushed axis added no
  // line.
  axis("BulldozerArm", 0.5f);
  steps(3);
  lines = 0;
  for (const auto& line : Log::history()) lines += line == "dsdfs";
  EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace od
