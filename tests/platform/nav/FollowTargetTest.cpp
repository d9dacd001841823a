#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/nav/FollowTarget.h"
#include "support/NavFixture.h"

namespace od::test {
namespace {

class FollowTargetTest : public NavFixture {};

TEST_F(FollowTargetTest, KeepsUpWithAMovingTargetAndStopsShortOfIt) {
  floor();
  wall("Wall", 0, 0, 0.5f, 8);
  GameObject* officer = make("Officer");
  officer->transform().setPosition({4, 0, 0});
  NavMeshAgent* a = agent("Follower", {-5, 0, 0});
  a->stoppingDistance = 1.5f;
  auto* follow = a->gameObject().addComponent<FollowTarget>();
  follow->target = officer;
  // The officer walks off along +z at 1.5 units/s for 4 s, then waits.
  for (int i = 0; i < 240; ++i) {
    officer->transform().setPosition({4, 0, 6.f * static_cast<float>(i) / 240.f});
    frames(1);
  }
  ASSERT_TRUE(runUntil([&] { return a->hasArrived; }, 10.0));
  const float d = flat(at(a), officer->transform().position());
  EXPECT_GT(d, 1.2f);
  EXPECT_LT(d, 1.5f + follow->repathDistance + 0.1f);

  // Switched off and on again (a task hides the character a while), it picks up the chase.
  a->setEnabled(false);
  officer->transform().setPosition({-8, 0, 10});
  frames(2);
  a->setEnabled(true);
  EXPECT_TRUE(runUntil([&] { return a->hasArrived; }, 10.0));
  EXPECT_LT(flat(at(a), {-8, 0, 10}), 1.5f + 0.1f);
}

TEST_F(FollowTargetTest, WithoutAnAgentItSaysSo) {
  floor();
  GameObject* lone = make("Lone");
  lone->addComponent<FollowTarget>()->target = make("Officer");
  frames(3);
  EXPECT_TRUE(Log::seen("FollowTarget /Lone: no NavMeshAgent on the object"));
}

}  // namespace
}  // namespace od::test
