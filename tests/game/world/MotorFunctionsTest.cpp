#include "game/world/MotorFunctions.h"

#include <algorithm>
#include <cmath>

#include "game/world/OfficerFixture.h"
#include "platform/core/Log.h"

namespace od::test {
namespace {

using MotorFunctionsTest = OfficerFixture;

TEST_F(MotorFunctionsTest, DistanceToGroundIsHalfTheCapsule) {
  EXPECT_NEAR(motor->distanceToGround, 1.f, 1e-4f);
  EXPECT_TRUE(motor->grounded());
}

TEST_F(MotorFunctionsTest, JumpFromTheGroundPeaksNearTwoPointTwoAndLands) {
  // 20 units/s against gravity 90 peaks at v^2/2g = 2.22. On top of that the ground check
  // still finds ground in the first 0.1 of the rise (no gravity yet), and coarse frames
  // add the frame's own rise: about 2.33 in the limit, 2.7 at 60 frames a second.
  struct Case {
    float dt;
    float lo, hi;
  };
  for (Case c : {Case{1.f / 1000.f, 2.25f, 2.4f}, Case{kFrame, 2.2f, 2.8f}}) {
    SCOPED_TRACE(c.dt);
    float ground = at().y;
    ASSERT_TRUE(motor->grounded());
    mover->Jump();
    float apex = ground;
    int n = static_cast<int>(1.f / c.dt);
    for (int i = 0; i < n; ++i) {
      frames(1, c.dt);
      apex = std::max(apex, at().y);
    }
    EXPECT_GT(apex - ground, c.lo);
    EXPECT_LT(apex - ground, c.hi);
    EXPECT_NEAR(at().y, ground, 0.05f);
    EXPECT_TRUE(motor->grounded());
  }
}

TEST_F(MotorFunctionsTest, JumpInTheAirIsIgnored) {
  mover->Jump();
  frames(6);
  ASSERT_FALSE(motor->grounded());
  float v = motor->verticalSpeed();
  mover->Jump();
  EXPECT_FLOAT_EQ(motor->verticalSpeed(), v);
  float apex = at().y;
  for (int i = 0; i < 120; ++i) {
    if (!motor->grounded()) mover->Jump();  // hammering the button mid-air
    frames(1);
    apex = std::max(apex, at().y);
  }
  EXPECT_LT(apex, 1.02f + 3.f);
  EXPECT_NEAR(at().y, 1.f, 0.05f);
}

TEST_F(MotorFunctionsTest, FallsFromAHeightAndStopKeepsTheFall) {
  mover->setEnabled(false);  // the motor alone
  officer->transform().setPosition({0, 6, 0});
  motor->Move({4, 0, 0});
  frames(10);
  ASSERT_FALSE(motor->grounded());
  motor->Stop();
  EXPECT_EQ(glm::vec2(motor->velocity().x, motor->velocity().z), glm::vec2(0.f));
  float x = at().x;
  frames(60);
  EXPECT_NEAR(at().y, 1.f, 0.05f);
  EXPECT_TRUE(motor->grounded());
  EXPECT_LT(motor->verticalSpeed(), 0.f);  // kept from the landing, pressing it down
  EXPECT_NEAR(at().x, x, 0.01f);
}

TEST_F(MotorFunctionsTest, ANonFiniteMoveIsLoggedAndDropped) {
  mover->setEnabled(false);  // the motor alone
  motor->Move({2, 0, 0});
  frames(30);
  float x = at().x;
  motor->Move({std::nanf(""), 0, 0});
  EXPECT_EQ(Log::history().back(), "MotorFunctions on /Officer: non-finite move ignored");
  frames(30);
  EXPECT_GT(at().x, x + 0.5f);  // still going at the last sound request
  EXPECT_TRUE(std::isfinite(at().x));
}

}  // namespace
}  // namespace od::test
