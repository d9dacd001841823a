/*
 * Covers an Animator working from a list of state names, with no controller file behind it:
 * entering and changing states, blending, counting time and keeping typed parameters. SetUp builds
 * a sleeping object, and the tests wake it, let game time pass through seconds() or frames(), and
 * compare the reported state and normalised time. The cases around asking again for a running
 * state depend on play() being told a start time or not.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class Animators : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    go = make("Officer");
    // Sleeping until a test wakes it, so the fields below are set first and one test can pick a
    // state beforehand.
    go->setActive(false);
    anim = go->addComponent<Animator>();
    anim->controller = "Officer";
    anim->states = {"Idle", "Walk", "Salute"};
  }
  GameObject* go = nullptr;
  Animator* anim = nullptr;
};

TEST_F(Animators, EntersTheFirstStateAndPlaysKnownStatesOnly) {
  go->setActive(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  seconds(0.5);
  anim->play("Salute");
  EXPECT_EQ(anim->currentStateName(), "Salute");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);

  seconds(0.5);
  anim->play("Dance");
  EXPECT_EQ(anim->currentStateName(), "Salute");
  // Salute began half a second ago and the unknown name did not disturb it; a state from the list
  // counts one unit per second.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  EXPECT_TRUE(Log::seen("Animator on /Officer: no state \"Dance\" in controller \"Officer\""));
}

TEST_F(Animators, PlayingTheStateAlreadyPlayingContinuesIt) {
  go->setActive(true);
  anim->play("Walk");
  // Asked for every frame, as a controller that re-requests its pose does.
  for (int i = 0; i < 30; ++i) {
    // Thirty frames make half a second here. If each call restarted the state, the time could
    // never get past a single frame.
    anim->play("Walk");
    frames(1);
  }
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.02f) << "kept running, not held at 0";

  anim->play("Walk", 0.f);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f) << "an explicit time restarts it";

  // Blending away from Walk: asking for Walk again stays in Walk where it was.
  seconds(0.25);
  anim->crossFade("Salute", 1.f);
  seconds(0.25);
  anim->play("Walk");
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Walk");
  // Walk kept running as the source of the blend: 0.25 s before the fade plus 0.25 s during it
  // gives 0.5.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.02f);

  // Blending into Salute: asking for Salute lands on it where the blend brought it.
  anim->crossFade("Salute", 1.f);
  seconds(0.25);
  anim->play("Salute");
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Salute");
  // Salute's time started with the blend, so it stands at 0.25 and is not reset to 0 by play().
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 0.02f);
}

TEST_F(Animators, StateChosenBeforeWakingIsKept) {
  anim->play("Walk");
  go->setActive(true);
  EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST_F(Animators, NormalizedTimeFollowsGameTimeAndCountsLoops) {
  go->setActive(true);
  seconds(2.5);
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 0.02f);
  engine->time().setTimeScale(0.f);
  seconds(1.0);
  // A second at time scale 0 adds nothing, and the count is not wrapped back into 0 to 1.
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 0.02f);
}

TEST_F(Animators, CrossFadeKeepsTheSourceUntilTheBlendEnds) {
  go->setActive(true);
  anim->crossFade("Walk", 0.25f);
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(anim->nextStateName(), "Walk");
  seconds(0.2);
  EXPECT_TRUE(anim->isInTransition());
  // Brings the total to 0.3 s, past the 0.25 s blend.
  seconds(0.1);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_NEAR(anim->normalizedTime(), 0.3f, 0.02f);  // the destination ran during the blend

  anim->crossFade("Salute", 1.f);
  anim->play("Idle");  // cuts the blend short
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Idle");

  anim->crossFade("Nowhere", 0.5f);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_TRUE(Log::seen("no state \"Nowhere\""));
}

TEST_F(Animators, ParametersKeepTheirKind) {
  go->setActive(true);
  EXPECT_FALSE(anim->getBool("Run"));  // never set
  EXPECT_EQ(anim->getInteger("Seat"), 0);

  anim->setBool("Run", true);
  anim->setFloat("Speed", 2.5f);
  anim->setInteger("Seat", 3);
  EXPECT_TRUE(anim->getBool("Run"));
  EXPECT_FLOAT_EQ(anim->getFloat("Speed"), 2.5f);
  EXPECT_EQ(anim->getInteger("Seat"), 3);

  anim->setFloat("Run", 1.f);  // a bool written as a float: refused
  EXPECT_TRUE(anim->getBool("Run"));
  EXPECT_TRUE(Log::seen("parameter \"Run\" is a bool, not a float"));
  // Drops the refusal above from the history, so the size below counts only the two wrong reads.
  Log::clearHistory();
  EXPECT_FLOAT_EQ(anim->getFloat("Seat"), 0.f);
  EXPECT_FLOAT_EQ(anim->getFloat("Seat"), 0.f);
  EXPECT_EQ(Log::history().size(), 1u);  // a wrong read is said once

  anim->setTrigger("Jump");
  EXPECT_TRUE(anim->getBool("Jump"));
  anim->play("Walk");
  // Changing state does not spend the trigger; here only resetTrigger clears it.
  EXPECT_TRUE(anim->getBool("Jump"));
  anim->resetTrigger("Jump");
  EXPECT_FALSE(anim->getBool("Jump"));
}

}  // namespace
}  // namespace od::test
