/*
 * Drives an Animator that gets its states from a plain list of names and checks the state it
 * reports, how far its normalised time has run and what its parameters read back. The tests wake
 * the object built in SetUp, let game time pass through the fixture's seconds(), then read the
 * animator and the log. A refused request is judged twice, by the state staying as it was and by
 * the message logged.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class Animators : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    go = make("Officer");
    // Asleep while the controller and states are filled in; each test wakes it, one of them only
    // after choosing a state.
    go->SetActive(false);
    anim = go->AddComponent<Animator>();
    anim->controller = "Officer";
    anim->states = {"Idle", "Walk", "Salute"};
  }
  GameObject* go = nullptr;
  Animator* anim = nullptr;
};

TEST_F(Animators, EntersTheFirstStateAndPlaysKnownStatesOnly) {
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  seconds(0.5);
  anim->Play("Salute");
  EXPECT_EQ(anim->currentStateName(), "Salute");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);

  seconds(0.5);
  anim->Play("Dance");
  EXPECT_EQ(anim->currentStateName(), "Salute");
  // The refused Play leaves Salute running from its own start, so half a second reads as 0.5.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  EXPECT_TRUE(Log::Seen("Animator on /Officer: no state \"Dance\" in controller \"Officer\""));
}

TEST_F(Animators, StateChosenBeforeWakingIsKept) {
  anim->Play("Walk");
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST_F(Animators, NormalizedTimeFollowsGameTimeAndCountsLoops) {
  go->SetActive(true);
  seconds(2.5);
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 0.02f);
  engine->time().setTimeScale(0.f);
  seconds(1.0);
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 0.02f);
}

TEST_F(Animators, CrossFadeKeepsTheSourceUntilTheBlendEnds) {
  go->SetActive(true);
  anim->CrossFade("Walk", 0.25f);
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(anim->nextStateName(), "Walk");
  seconds(0.2);
  EXPECT_TRUE(anim->isInTransition());
  // 0.2 s was still inside the 0.25 s blend; 0.3 s is past it.
  seconds(0.1);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_NEAR(anim->normalizedTime(), 0.3f, 0.02f);  // the destination ran during the blend

  anim->CrossFade("Salute", 1.f);
  anim->Play("Idle");  // cuts the blend short
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "Idle");

  anim->CrossFade("Nowhere", 0.5f);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_TRUE(Log::Seen("no state \"Nowhere\""));
}

TEST_F(Animators, ParametersKeepTheirKind) {
  go->SetActive(true);
  EXPECT_FALSE(anim->GetBool("Run"));  // never set
  EXPECT_EQ(anim->GetInteger("Seat"), 0);

  anim->SetBool("Run", true);
  anim->SetFloat("Speed", 2.5f);
  anim->SetInteger("Seat", 3);
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(anim->GetInteger("Seat"), 3);

  anim->SetFloat("Run", 1.f);  // a bool written as a float: refused
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_TRUE(Log::Seen("parameter \"Run\" is a bool, not a float"));
  // Emptied so that the count below covers the two wrong reads alone.
  Log::ClearHistory();
  EXPECT_FLOAT_EQ(anim->GetFloat("Seat"), 0.f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Seat"), 0.f);
  EXPECT_EQ(Log::History().size(), 1u);  // a wrong read is said once

  anim->SetTrigger("Jump");
  EXPECT_TRUE(anim->GetBool("Jump"));
  anim->Play("Walk");
  // Changing state by Play does not spend a trigger; it stays set until ResetTrigger.
  EXPECT_TRUE(anim->GetBool("Jump"));
  anim->ResetTrigger("Jump");
  EXPECT_FALSE(anim->GetBool("Jump"));
}

}  // namespace
}  // namespace od::test
