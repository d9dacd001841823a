/*
 * Checks when a component's routines and delayed calls run, and what holds them up or ends them:
 * game time, time scale, frames and the life of the owning object. Runner's routines append words
 * to `steps`; a test starts one, moves the engine on with frames() or seconds(), and compares the
 * list. The fixture makes a new object with a Runner before each test. Timed checks stay a little
 * short of a deadline and then go a little past it, so they don't depend on a frame landing
 * exactly on it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A component whose routines write their progress into `steps`.
class Runner final : public Component {
  OD_COMPONENT(Runner)
 public:
  std::vector<std::string> steps;
  int ticks = 0;
  bool flag = false;

  Routine waitSeconds(float s) {
    // Recorded before the first co_await, so its presence shows how far the routine got inside
    // startCoroutine itself.
    steps.push_back("begin");
    co_await WaitForSeconds{s};
    steps.push_back("end");
  }
  Routine waitRealtime(float s) {
    co_await WaitForSecondsRealtime{s};
    steps.push_back("real");
  }
  Routine everyFrame() {
    // Has no end of its own, so it stops only when something outside stops it. The tick comes
    // before the wait, so the first one counts at the start.
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine untilFlag() {
    // The predicate reads the component through `this`, so the routine must not be polled once the
    // Runner is gone.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag");
  }
  Routine child() {
    steps.push_back("child-begin");
    co_await WaitForSeconds{0.5f};
    steps.push_back("child-end");
  }
  Routine parent() {
    steps.push_back("parent-begin");
    co_await child();
    steps.push_back("parent-end");
  }
  Routine instantChild() {
    steps.push_back("instant");
    // Without this keyword the function would not be a coroutine at all, as it waits for nothing.
    co_return;
  }
  Routine parentOfInstant() {
    co_await instantChild();
    steps.push_back("after-instant");
  }

  void Tick() { steps.push_back("tick@" + std::to_string(Env::time().frameCount())); }
  // invoke() finds the operation by this string, so the name must match the one the tests pass.
  void reflect(Reflector& r) override { r.method("Tick", this, &Runner::Tick); }
};

class Routines : public EngineFixture {
 protected:
  void SetUp() override {
    // Has to come first, since make() needs what the base class sets up.
    EngineFixture::SetUp();
    go = make("R");
    runner = go->addComponent<Runner>();
  }
  GameObject* go = nullptr;
  Runner* runner = nullptr;
};

TEST_F(Routines, FirstPartRunsInsideStartCallAndWaitUsesGameTime) {
  runner->startCoroutine(runner->waitSeconds(1.0f));
  EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
  seconds(0.9);
  EXPECT_EQ(runner->steps.size(), 1u);
  seconds(0.2);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Routines, TimeScaleZeroHoldsGameWaitsButNotFramesOrRealtime) {
  runner->startCoroutine(runner->waitSeconds(0.5f));
  runner->startCoroutine(runner->waitRealtime(0.5f));
  runner->startCoroutine(runner->everyFrame());
  engine->time().setTimeScale(0.f);
  seconds(2.0);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "real"}));
  EXPECT_GE(runner->ticks, 100);  // UI-style per-frame routines keep running
  engine->time().setTimeScale(1.f);
  // The half second of game time is still almost entirely left, because none passed while the
  // scale was 0.
  seconds(0.6);
  EXPECT_EQ(runner->steps.back(), "end");
}

TEST_F(Routines, WaitZeroResumesOnTheNextFrameNotTheSameOne) {
  runner->startCoroutine(runner->waitSeconds(0.f));
  frames(1);
  EXPECT_EQ(runner->steps.back(), "end");
}

TEST_F(Routines, WaitUntilChecksEachFrame) {
  runner->startCoroutine(runner->untilFlag());
  frames(5);
  EXPECT_TRUE(runner->steps.empty());
  runner->flag = true;
  frames(1);
  EXPECT_EQ(runner->steps, std::vector<std::string>{"flag"});
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  runner->startCoroutine(runner->parent());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
  seconds(0.45);
  EXPECT_EQ(runner->steps.size(), 2u);
  seconds(0.1);
  EXPECT_EQ(runner->steps,
            (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));

  runner->steps.clear();
  runner->startCoroutine(runner->parentOfInstant());
  // A child that ends without waiting lets its parent carry on within the same call; no frame has
  // run here.
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  runner->startCoroutine(runner->everyFrame());
  frames(3);
  runner->setEnabled(false);
  frames(3);
  int whileDisabled = runner->ticks;
  // One tick falls inside the start call and about one in each of the six frames after it.
  EXPECT_GE(whileDisabled, 6);  // kept running

  go->setActive(false);
  frames(3);
  go->setActive(true);
  frames(3);
  // The object has been active again for three frames, so a merely paused routine would have
  // ticked by now.
  EXPECT_EQ(runner->ticks, whileDisabled);  // stopped for good, not paused

  runner->startCoroutine(runner->waitSeconds(0.1f));
  GameObject::destroy(go);
  frames(20);  // must not touch the freed component
  // `go` and `runner` both dangle after the destroy, so the outcome is read from the scene.
  EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
  go->setActive(false);
  RoutineHandle h = runner->startCoroutine(runner->waitSeconds(0.1f));
  EXPECT_FALSE(h);
  EXPECT_TRUE(runner->steps.empty());
}

TEST_F(Routines, StopCoroutineEndsOnlyThatOne) {
  RoutineHandle a = runner->startCoroutine(runner->everyFrame());
  runner->startCoroutine(runner->waitSeconds(0.2f));
  runner->stopCoroutine(a);
  // Taken after the stop, so even one more tick shows up as a difference.
  int ticks = runner->ticks;
  seconds(0.3);
  EXPECT_EQ(runner->ticks, ticks);
  EXPECT_EQ(runner->steps.back(), "end");
}

TEST_F(Routines, DelayedAndRepeatingCallsFollowGameTimeAndCancel) {
  runner->invoke("Tick", 0.5f);
  EXPECT_TRUE(runner->isInvoking("Tick"));
  seconds(0.45);
  EXPECT_TRUE(runner->steps.empty());
  seconds(0.1);
  ASSERT_EQ(runner->steps.size(), 1u);
  EXPECT_FALSE(runner->isInvoking("Tick"));

  runner->steps.clear();
  runner->invokeRepeating("Tick", 0.f, 0.25f);
  seconds(1.0);  // at 0, .25, .5, .75 and maybe 1.0
  EXPECT_GE(runner->steps.size(), 4u);
  EXPECT_LE(runner->steps.size(), 5u);

  // Frozen at time scale 0.
  std::size_t before = runner->steps.size();
  engine->time().setTimeScale(0.f);
  seconds(2.0);
  // Two seconds at normal scale would have added about eight calls.
  EXPECT_EQ(runner->steps.size(), before);
  engine->time().setTimeScale(1.f);

  runner->cancelInvoke("Tick");
  seconds(1.0);
  EXPECT_EQ(runner->steps.size(), before);
  // Without a name the question covers all pending calls of the component.
  EXPECT_FALSE(runner->isInvoking());
}

TEST_F(Routines, DelayedCallOfUnknownOperationLogsAndGoesOn) {
  runner->invoke("NoSuchThing", 0.f);
  frames(2);
  EXPECT_TRUE(Log::seen("has no operation NoSuchThing"));
}

class Stepper final : public Component {
  OD_COMPONENT(Stepper)
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

TEST_F(Routines, FixedStepFollowsTimeScale) {
  auto* s = go->addComponent<Stepper>();
  seconds(1.0);
  // Fifty steps in a second means a fixed step of 0.02 s; one more or less depends on where the
  // frames fall.
  EXPECT_NEAR(s->steps, 50, 1);
  engine->time().setTimeScale(0.f);
  int before = s->steps;
  seconds(1.0);
  EXPECT_EQ(s->steps, before);
}

}  // namespace
}  // namespace od::test
