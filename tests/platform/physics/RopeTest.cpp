#include "platform/physics/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/RopeJoint.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace od {
namespace {

// A rope hanging from a point 30 m up, with a ball of `endMass` kg tied to its end.
class RopeTest : public test::PhysicsFixture {
 protected:
  Rope* hang(int links, float endMass, bool kinematicStart = true) {
    top = make("Winch");
    top->transform().setPosition({0, 30, 0});
    ball = make("Ball");
    ball->transform().setPosition({0, 20, 0});
    ball->addComponent<SphereCollider>()->radius = 0.4f;
    ball->addComponent<Rigidbody>()->mass = endMass;
    rope = top->addComponent<Rope>();
    rope->linkCount = links;
    rope->endBody = ball->getComponent<Rigidbody>();
    rope->endAnchor = {0, 0.4f, 0};
    rope->rebuild();
    if (kinematicStart) rope->links().back()->isKinematic = true;
    return rope;
  }
  float worstJointError() const {
    float worst = 0.f;
    for (const auto& link : rope->links())
      for (RopeJoint* j : link->gameObject().getComponents<RopeJoint>())
        if (j->enabled()) worst = std::max(worst, j->error());
    return worst;
  }
  glm::vec3 ballAt() const { return ball->transform().position(); }

  GameObject* top = nullptr;
  GameObject* ball = nullptr;
  Rope* rope = nullptr;
};

TEST_F(RopeTest, RebuildLaysTheLinksFromTheStartToTheEndWithinTheLimits) {
  hang(12, 50.f);
  ASSERT_EQ(rope->count(), 12);
  EXPECT_FLOAT_EQ(rope->length(), 6.f);
  // Index 0 at the free end, the last at the start.
  EXPECT_NEAR(rope->links().back()->transform().position().y, 29.75f, 1e-4f);
  EXPECT_NEAR(rope->links().front()->transform().position().y, 24.25f, 1e-4f);
  // The ball was brought to the end of the rope.
  EXPECT_NEAR(ballAt().y, 30.f - 6.f - 0.4f, 1e-4f);
  EXPECT_NEAR(rope->span(), rope->length(), 1e-4f);

  const struct {
    int asked, min, max, made;
  } cases[] = {{1, 3, 10, 3}, {50, 3, 10, 10}, {5, 1, 10, 5}, {0, 0, 4, 2}};
  for (const auto& c : cases) {
    rope->linkCount = c.asked;
    rope->minLinks = c.min;
    rope->maxLinks = c.max;
    rope->rebuild();
    EXPECT_EQ(rope->count(), c.made) << c.asked << " in " << c.min << ".." << c.max;
  }
  frames(1);  // the links of every earlier build are gone
  int links = 0;
  for (GameObject* go : scene->roots())
    if (go->name.rfind("Winch Link", 0) == 0 && !go->destroyPending()) ++links;
  EXPECT_EQ(links, rope->count());
}

TEST_F(RopeTest, HangsStillAtItsLengthWithTheJointsHeld) {
  hang(10, 100.f);
  simulate(4.0);
  EXPECT_NEAR(rope->span(), rope->length(), 0.02f * rope->length());
  EXPECT_LT(worstJointError(), 0.02f);
  EXPECT_NEAR(ballAt().x, 0.f, 0.05f);
  EXPECT_NEAR(ballAt().z, 0.f, 0.05f);
  EXPECT_LT(glm::length(ball->getComponent<Rigidbody>()->velocity()), 0.1f);
}

TEST_F(RopeTest, FortyLinksHoldATonneWithoutStretching) {
  hang(40, 1000.f);
  simulate(5.0);
  EXPECT_NEAR(rope->span(), rope->length(), 0.01f * rope->length());
  EXPECT_LT(worstJointError(), 0.03f);
}

TEST_F(RopeTest, AStartWithoutAHolderHangsFromTheWorldAndAKinematicOneFollowsItsObject) {
  hang(6, 20.f, false);
  simulate(2.0);
  EXPECT_NEAR(rope->startPoint().y, 30.f, 0.02f);
  EXPECT_NEAR(rope->span(), rope->length(), 0.05f);

  rope->links().back()->isKinematic = true;
  for (int i = 1; i <= 100; ++i) {  // carried 4 m sideways over 2 s, a physics step a frame
    top->transform().setPosition({0.04f * static_cast<float>(i), 30, 0});
    frames(1, 0.02f);
    ASSERT_NEAR(rope->startPoint().x, 0.04f * static_cast<float>(i), 1e-3f);
    ASSERT_LT(rope->span(), rope->length() * 1.02f);
  }
  simulate(1.0);
  EXPECT_GT(ballAt().x, 2.f);  // dragged along, swinging under the new place
  EXPECT_LT(rope->span(), rope->length() * 1.02f);
}

TEST_F(RopeTest, TheWinchPaysOutAndWindsInByWholeLinksBetweenTheLimits) {
  hang(6, 200.f);
  rope->resizable = true;
  rope->minLinks = 3;
  rope->maxLinks = 12;
  rope->winchAcceleration = 100.f;  // at speed at once: lengths follow speed x time
  simulate(1.0);
  const float before = rope->length();

  rope->winchVelocity = -1.f;  // pay out at 1 m/s
  simulate(1.0);
  EXPECT_NEAR(rope->length(), before + 1.f, 0.06f);
  EXPECT_EQ(rope->count(), 8);
  EXPECT_NEAR(rope->winchSpeed(), -1.f, 1e-4f);

  simulate(10.0);  // far past the upper limit
  EXPECT_EQ(rope->count(), 12);
  EXPECT_FLOAT_EQ(rope->length(), 6.f);
  EXPECT_FLOAT_EQ(rope->winchSpeed(), 0.f);
  simulate(1.0);
  EXPECT_NEAR(rope->span(), rope->length(), 0.05f * rope->length());
  EXPECT_LT(worstJointError(), 0.03f);

  rope->winchVelocity = 2.f;  // wind in at 2 m/s, lifting the load
  const float low = ballAt().y;
  simulate(1.0);
  EXPECT_NEAR(rope->length(), 4.f, 0.06f);
  EXPECT_NEAR(ballAt().y, low + 2.f, 0.3f);
  EXPECT_NEAR(rope->span(), rope->length(), 0.1f);
  simulate(5.0);
  EXPECT_EQ(rope->count(), 3);
  EXPECT_FLOAT_EQ(rope->length(), 1.5f);
  EXPECT_NEAR(rope->span(), 1.5f, 0.05f);
  frames(1);
  int links = 0;
  for (GameObject* go : scene->roots())
    if (go->name.rfind("Winch Link", 0) == 0 && !go->destroyPending()) ++links;
  EXPECT_EQ(links, 3);
}

// Wound in, the rope pays out again: each link taken in leaves the joints tied from the end to
// the start, so the next ones can be let out.
TEST_F(RopeTest, AfterWindingInTheWinchPaysOutAgain) {
  hang(6, 200.f);
  rope->resizable = true;
  rope->minLinks = 3;
  rope->maxLinks = 12;
  rope->winchAcceleration = 100.f;
  simulate(1.0);
  rope->winchVelocity = 2.f;  // two links in
  simulate(0.5);
  ASSERT_EQ(rope->count(), 4);
  const float high = ballAt().y;
  const float wound = rope->length();
  rope->winchVelocity = -1.f;  // and a metre and a half out again
  simulate(1.5);
  EXPECT_GE(rope->count(), 6);
  EXPECT_NEAR(rope->length(), wound + 1.5f, 0.06f);
  rope->winchVelocity = 0.f;
  simulate(1.0);
  EXPECT_NEAR(ballAt().y, high - 1.5f, 0.3f);
  EXPECT_NEAR(rope->span(), rope->length(), 0.05f * rope->length());
  EXPECT_LT(worstJointError(), 0.03f);
}

TEST_F(RopeTest, AFixedRopeIgnoresTheWinchAndTheSpeedEasesIn) {
  hang(6, 50.f);
  rope->winchVelocity = -2.f;
  simulate(1.0);
  EXPECT_EQ(rope->count(), 6);
  EXPECT_FLOAT_EQ(rope->length(), 3.f);

  rope->resizable = true;
  rope->winchAcceleration = 1.f;
  rope->winchDamping = 0.f;
  frames(30);  // half a second at 1 m/s^2
  EXPECT_NEAR(rope->winchSpeed(), -0.5f, 0.03f);
}

TEST_F(RopeTest, ALoopIsAClosedRingOfLinks) {
  GameObject* ring = make("Ring");
  ring->transform().setPosition({0, 5, 0});
  rope = ring->addComponent<Rope>();
  rope->loop = true;
  rope->linkCount = 8;
  rope->rebuild();
  ASSERT_EQ(rope->count(), 8);
  const auto& links = rope->links();
  // The last link is tied back to the first.
  RopeJoint* closing = links.back()->gameObject().getComponent<RopeJoint>();
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->connectedBody.get(), links.front().get());
  EXPECT_LT(closing->error(), 1e-4f);
  simulate(0.5);
  EXPECT_LT(worstJointError(), 0.03f);
}

}  // namespace
}  // namespace od
