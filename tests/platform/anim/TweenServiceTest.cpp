/*
 * Checks the tween service by stepping the engine in quarter-second frames and comparing
 * transforms, callbacks and the number of live tweens with values worked out by hand. A test
 * starts a tween through the service, shapes it through the returned handle (easing, delay, loops,
 * clock, link, completion callback), and then lets frames drive it. Later tests cover what happens
 * when tweens meet: stopping them by object, competing for the same property, starting new ones
 * from callbacks, and losing their target. The box they move sits under a turned and scaled
 * parent, so mixing up world and local space gives a visibly wrong result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/TweenService.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Frames of a quarter second add up exactly, so "done at 1 s" means the fourth frame.
constexpr float kQuarter = 0.25f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees between two orientations.
float degreesApart(const glm::quat& a, const glm::quat& b) {
  return Math::angle(a, b);
}

class Tweens : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A parent that moves, turns and scales its children, so world and local targets differ.
    parent = make("Parent");
    // Together these map a local point by doubling it, turning it 90 degrees about y and adding 10
    // to x: (1, 2, 3) becomes (2, 4, 6), then (6, 4, -2), then (16, 4, -2).
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(glm::vec3(2.f));
    box = make("Box", parent);
  }
  TweenService& tweens() { return engine->tweens(); }
  Transform& t() { return box->transform(); }
  // Tests count time in these steps: quarters(4) is one second of unscaled time.
  void quarters(int n) { frames(n, kQuarter); }

  GameObject* parent = nullptr;
  GameObject* box = nullptr;
};

TEST_F(Tweens, EngineInstallsItsServiceInTheHub) {
  EXPECT_EQ(&Env::tweens(), &engine->tweens());
  // Kept only to compare addresses; it must not be followed once the engine has been reset. The
  // same goes for the fixture's parent and box pointers after this point.
  TweenService* engines = &engine->tweens();
  engine.reset();
  EXPECT_NE(&Env::tweens(), engines) << "the fallback is back once the engine is gone";
  engine = std::make_unique<Engine>();  // for TearDown
}

// Each kind of tween, linear, over one second: halfway at half time, on target at the end.
struct VectorCase {
  const char* name;
  std::function<Tween(TweenService&, Transform&)> start;
  std::function<glm::vec3(const Transform&)> read;
  glm::vec3 half;
  glm::vec3 end;
};

TEST_F(Tweens, PositionAndScaleTweensReachTheirTargets) {
  // The box starts at local (1, 2, 3), world (16, 4, -2), local scale 1.
  const std::vector<VectorCase> cases = {
      {"move (world)",
       [](TweenService& s, Transform& x) {
         return s.move(x, {20, 4, 2}, 1.f);
       },
       [](const Transform& x) { return x.position(); },
       {18, 4, 0},
       {20, 4, 2}},
      {"moveLocal",
       [](TweenService& s, Transform& x) {
         return s.moveLocal(x, {3, 0, 1}, 1.f);
       },
       [](const Transform& x) { return x.localPosition(); },
       {2, 1, 2},
       {3, 0, 1}},
      {"moveLocalX",
       [](TweenService& s, Transform& x) { return s.moveLocalX(x, 5, 1.f); },
       [](const Transform& x) { return x.localPosition(); },
       {3, 2, 3},
       {5, 2, 3}},
      {"moveLocalY",
       [](TweenService& s, Transform& x) { return s.moveLocalY(x, -2, 1.f); },
       [](const Transform& x) { return x.localPosition(); },
       {1, 0, 3},
       {1, -2, 3}},
      {"moveLocalZ",
       [](TweenService& s, Transform& x) { return s.moveLocalZ(x, 0, 1.f); },
       [](const Transform& x) { return x.localPosition(); },
       {1, 2, 1.5f},
       {1, 2, 0}},
      {"scale",
       [](TweenService& s, Transform& x) {
         return s.scale(x, {3, 1, 0}, 1.f);
       },
       [](const Transform& x) { return x.localScale(); },
       {2, 1, 0.5f},
       {3, 1, 0}},
      {"scale (uniform)", [](TweenService& s, Transform& x) { return s.scale(x, 1.25f, 1.f); },
       [](const Transform& x) { return x.localScale(); }, glm::vec3(1.125f), glm::vec3(1.25f)},
  };
  for (const VectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one box, so each puts back the starting pose the table is worked out from.
    t().setLocalPosition({1, 2, 3});
    t().setLocalScale(glm::vec3(1.f));
    int done = 0;
    c.start(tweens(), t()).setEase(Ease::Linear).onComplete([&] { ++done; });
    quarters(2);
    expectNear(c.read(t()), c.half);
    // Three quarters of a second: the callback must not come early. The next frame brings both the
    // target and the call.
    quarters(1);
    EXPECT_EQ(done, 0);
    quarters(1);
    expectNear(c.read(t()), c.end);
    EXPECT_EQ(done, 1);
    // A further second with nothing to do shows that the finished tween neither calls again nor
    // stays in the service.
    quarters(4);
    EXPECT_EQ(done, 1) << "called once";
    EXPECT_EQ(tweens().activeCount(), 0u);
  }
}

TEST_F(Tweens, RotationsTurnTheShortWayToWorldOrLocalTargets) {
  // Local: 0 -> 90 about z, halfway 45.
  tweens().rotateLocal(t(), {0, 0, 90}, 1.f).setEase(Ease::Linear);
  quarters(2);
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, 45)), 0.f, 0.05f);
  quarters(2);
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, 90)), 0.f, 0.05f);

  // From 61 to -61 about z goes through 0 (not round through 180).
  t().setLocalEulerAngles({0, 0, 61});
  tweens().rotateLocal(t(), {0, 0, -61}, 1.f).setEase(Ease::Linear);
  // The way through 0 is 122 degrees and the way through 180 is 238. Halfway along the short one
  // the box is upright.
  quarters(2);
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, 0)), 0.f, 0.05f);
  quarters(2);
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, -61)), 0.f, 0.05f);

  // World: the target is the world orientation, whatever the parent's yaw of 90.
  tweens().rotate(t(), {0, 30, 0}, 1.f);
  quarters(4);
  EXPECT_NEAR(degreesApart(t().rotation(), Math::euler(0, 30, 0)), 0.f, 0.05f);
  // A world yaw of 30 under a parent yawed by 90 needs a local yaw of 30 - 90 = -60.
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, -60, 0)), 0.f, 0.05f);
}

TEST_F(Tweens, LookAtAimsTheForwardAxisAtTheWorldPoint) {
  t().setPosition({0, 0, 0});
  int done = 0;
  tweens().lookAt(t(), {0, 5, 5}, 2.5f).onComplete([&] { ++done; });
  // 2.5 s is ten frames, so after nine the callback must still be waiting.
  quarters(9);
  EXPECT_EQ(done, 0);
  quarters(1);
  EXPECT_EQ(done, 1);
  const glm::vec3 aim = glm::normalize(glm::vec3(0, 5, 5));
  expectNear(t().forward(), aim);
  // The aim lies in the plane x = 0, so with world up kept the right axis has to stay on world x;
  // any roll would tip it away.
  EXPECT_NEAR(glm::dot(t().right(), glm::vec3(1, 0, 0)), 1.f, 1e-4f) << "no roll: world up kept";

  // Standing on the point: no direction to aim along, the heading stays.
  const glm::quat before = t().rotation();
  tweens().lookAt(t(), t().position(), 0.5f);
  quarters(2);
  EXPECT_NEAR(degreesApart(t().rotation(), before), 0.f, 0.05f);
}

TEST_F(Tweens, EasingCurvesEndExactlyAndShapeTheMiddle) {
  const std::vector<Ease> all = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                 Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                 Ease::OutSine,  Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                                 Ease::InOutBack};
  for (Ease e : all) {
    SCOPED_TRACE(Easing::name(e));
    // Compared exactly, without a tolerance: a tween ends on its target only if the curve gives
    // precisely 1 there.
    EXPECT_EQ(Easing::evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Easing::evaluate(e, 1.f), 1.f);
    EXPECT_EQ(Easing::evaluate(e, -3.f), 0.f) << "progress is clamped";
    EXPECT_EQ(Easing::evaluate(e, 7.f), 1.f);
    // Each name must lead back to its own curve, which also rules out two curves sharing a name.
    EXPECT_EQ(Easing::fromName(Easing::name(e)), e);
  }
  EXPECT_FALSE(Easing::fromName("Bounce").has_value());

  struct Shape {
    Ease ease;
    float at;
    float expected;
  };
  // Values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
  // InSine at 0.5 is 1 - cos(45 degrees) = 0.29289.
  const std::vector<Shape> shapes = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.25f, 0.14645f},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::string(Easing::name(s.ease)) + " at " + std::to_string(s.at));
    EXPECT_NEAR(Easing::evaluate(s.ease, s.at), s.expected, 1e-4f);
  }
  // Back: InBack dips below the start, OutBack passes the end, InOutBack does both.
  EXPECT_LT(Easing::evaluate(Ease::InBack, 0.3f), 0.f);
  EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.7f), 1.f);
  EXPECT_LT(Easing::evaluate(Ease::InOutBack, 0.15f), 0.f);
  EXPECT_GT(Easing::evaluate(Ease::InOutBack, 0.85f), 1.f);
  // The two halves mirror each other, so the curve crosses the middle at exactly half despite
  // going out of range on both sides.
  EXPECT_NEAR(Easing::evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
}

TEST_F(Tweens, DefaultEasingIsOutQuadAndTheChosenCurveDrivesTheValue) {
  t().setLocalPosition({0, 0, 0});
  tweens().moveLocalX(t(), 4, 1.f);
  Transform& other = make("Other")->transform();
  tweens().moveLocalX(other, 4, 1.f).setEase(Ease::InQuad);
  quarters(2);
  EXPECT_NEAR(t().localPosition().x, 3.f, 1e-4f) << "OutQuad: 3/4 of the way at half time";
  EXPECT_NEAR(other.localPosition().x, 1.f, 1e-4f) << "InQuad: 1/4 of the way";
  // OutBack overshoots the target before settling on it.
  tweens().moveLocalX(other, 0, 1.f).setEase(Ease::OutBack);
  // This tween starts from x 1, where the InQuad one to 4 had got to, and takes the axis over from
  // it. At 0.75 s it is already below the target 0.
  quarters(3);
  EXPECT_LT(other.localPosition().x, 0.f);
  quarters(1);
  EXPECT_FLOAT_EQ(other.localPosition().x, 0.f);
}

TEST_F(Tweens, DelayWaitsThenStartsFromWhereTheObjectIsThen) {
  t().setLocalPosition({0, 0, 0});
  int done = 0;
  tweens().moveLocalX(t(), 10, 1.f).setDelay(0.5f).setEase(Ease::Linear).onComplete([&] {
    ++done;
  });
  // The delay is 0.5 s, so the box is moved in the middle of the wait. The start value must be
  // read when the wait ends, otherwise the tween would run from 0.
  quarters(1);
  t().setLocalPosition({2, 0, 0});  // moved by something else while the tween waits
  quarters(1);
  EXPECT_FLOAT_EQ(t().localPosition().x, 2.f) << "still waiting";
  // Half of the one-second move: 2 + (10 - 2) * 0.5 = 6.
  quarters(2);
  EXPECT_NEAR(t().localPosition().x, 6.f, 1e-4f) << "halfway from 2 to 10";
  quarters(2);
  EXPECT_FLOAT_EQ(t().localPosition().x, 10.f);
  EXPECT_EQ(done, 1) << "done at delay + duration = 1.5 s";
}

// Linear moveLocalX from 0 to 1 over 1 s, sampled at a time.
struct LoopCase {
  const char* name;
  int count;
  LoopType type;
  int quarters;  // time of the sample, in quarter seconds
  float x;
  bool running;
  int completions;
};

TEST_F(Tweens, LoopsRestartOrGoBackAndForth) {
  // Whole plays are taken off first and the rest is read forwards or backwards. At 10.25 s ten
  // plays are done and the eleventh runs forwards, giving 0.25; at 11.25 s the twelfth runs
  // backwards, giving 0.75. With a yoyo an even count therefore ends at the start and an odd one
  // at the target.
  const std::vector<LoopCase> cases = {
      {"restart x3, 1.25 s", 3, LoopType::Restart, 5, 0.25f, true, 0},
      {"restart x3, 2.5 s", 3, LoopType::Restart, 10, 0.5f, true, 0},
      {"restart x3, 3 s: ends at the target", 3, LoopType::Restart, 12, 1.f, false, 1},
      {"yoyo x2, 1.25 s: on the way back", 2, LoopType::Yoyo, 5, 0.75f, true, 0},
      {"yoyo x2, 2 s: ends back at the start", 2, LoopType::Yoyo, 8, 0.f, false, 1},
      {"yoyo x3, 3 s: ends at the target", 3, LoopType::Yoyo, 12, 1.f, false, 1},
      {"endless yoyo, 10.25 s", -1, LoopType::Yoyo, 41, 0.25f, true, 0},
      {"endless yoyo, 11.25 s", -1, LoopType::Yoyo, 45, 0.75f, true, 0},
      {"endless restart, 20.5 s", -1, LoopType::Restart, 82, 0.5f, true, 0},
      {"count 0 plays once", 0, LoopType::Yoyo, 4, 1.f, false, 1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The endless cases leave their tween running, so it is ended before the next case resets the
    // position.
    tweens().stopAll(t());
    t().setLocalPosition({0, 0, 0});
    int done = 0;
    Tween tw = tweens()
                   .moveLocalX(t(), 1, 1.f)
                   .setEase(Ease::Linear)
                   .setLoops(c.count, c.type)
                   .onComplete([&] { ++done; });
    quarters(c.quarters);
    EXPECT_NEAR(t().localPosition().x, c.x, 1e-4f);
    EXPECT_EQ(tw.isActive(), c.running);
    EXPECT_EQ(done, c.completions);
  }
}

TEST_F(Tweens, GameTimeHoldsAtTimeScaleZeroWhileUnscaledRuns) {
  Transform& real = make("Real")->transform();
  t().setLocalPosition({0, 0, 0});
  tweens().moveLocalX(t(), 1, 1.f).setEase(Ease::Linear);
  int realDone = 0;
  tweens().moveLocalX(real, 1, 1.f).setEase(Ease::Linear).setUnscaledTime().onComplete([&] {
    ++realDone;
  });
  quarters(1);
  engine->time().setTimeScale(0.f);
  // Three frames pass for the unscaled tween, which completes its second, while the scaled one
  // stays at the 0.25 it had reached.
  quarters(3);
  EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f) << "held";
  EXPECT_FLOAT_EQ(real.localPosition().x, 1.f);
  EXPECT_EQ(realDone, 1);
  engine->time().setTimeScale(1.f);
  quarters(3);
  EXPECT_FLOAT_EQ(t().localPosition().x, 1.f) << "resumed where it held";

  // A delay runs on the tween's own clock too.
  engine->time().setTimeScale(0.f);
  bool delayedDone = false;
  // No duration at all, so the callback depends on the delay alone. It can only arrive here, at
  // time scale 0, if the wait uses unscaled time as well.
  tweens().scale(real, 2.f, 0.f).setDelay(0.5f).setUnscaledTime().onComplete([&] {
    delayedDone = true;
  });
  quarters(2);
  EXPECT_TRUE(delayedDone);
}

TEST_F(Tweens, StopAllEndsAnObjectsTweensWithOrWithoutCompleting) {
  Transform& bystander = make("Bystander")->transform();
  std::vector<std::string> calls;
  // Starts one tween of each sort: a move that ends by itself, an endless pulse, and a turn whose
  // five-second delay never runs out in this test. The pose is reset first so both rounds begin
  // alike.
  auto startThree = [&] {
    t().setLocalPosition({0, 0, 0});
    t().setLocalScale(glm::vec3(1.f));
    t().setLocalRotation(glm::quat(1, 0, 0, 0));
    tweens().moveLocal(t(), {4, 0, 0}, 1.f).onComplete([&] { calls.push_back("move"); });
    tweens().scale(t(), 1.25f, 1.f).setLoops(-1, LoopType::Yoyo).onComplete([&] {
      calls.push_back("pulse");
    });
    tweens().rotateLocal(t(), {0, 0, 90}, 1.f).setDelay(5.f).onComplete([&] {
      calls.push_back("turn");
    });
  };
  bool bystanderDone = false;
  tweens().moveLocalY(bystander, 1, 2.f).onComplete([&] { bystanderDone = true; });

  startThree();
  quarters(2);
  const glm::vec3 heldAt = t().localPosition();
  EXPECT_EQ(tweens().stopAll(*box), 3) << "the waiting one counts too";
  EXPECT_FALSE(tweens().isTweening(t()));
  // Two more seconds, enough for the bystander's two-second tween to finish and for a stopped one
  // to betray itself.
  quarters(8);
  EXPECT_EQ(t().localPosition(), heldAt) << "left where it was";
  EXPECT_TRUE(calls.empty()) << "no callbacks without completing";
  EXPECT_TRUE(bystanderDone) << "another object's tween runs on";

  startThree();
  // At 1.25 s the move has completed and left, so the stop below finds two tweens, not three.
  quarters(5);  // the pulse is on its way back (second play)
  EXPECT_EQ(tweens().stopAll(t(), true), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"move", "pulse", "turn"}))
      << "the move had finished by itself; the others complete in start order";
  {
    SCOPED_TRACE("an endless yoyo ends at the end of the play it is in: back at 1");
    expectNear(t().localScale(), glm::vec3(1.f));
  }
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, 90)), 0.f, 0.05f)
      << "the waiting turn jumps to its end";
  EXPECT_EQ(tweens().stopAll(t(), true), 0);
}

TEST_F(Tweens, CompletingCallbacksMayStartNewTweensThatStopAllLeaves) {
  // The gauge pattern: stop the pulse, then tween back to 1.
  Tween pulse = tweens().scale(t(), 1.25f, 1.f).setLoops(-1, LoopType::Yoyo);
  tweens().moveLocalX(t(), 3, 1.f).onComplete([&] { tweens().moveLocalX(t(), -3, 1.f); });
  quarters(2);
  // Counts the two tweens that were there when the call began. The move to -3, started by a
  // callback along the way, is neither counted nor ended.
  EXPECT_EQ(tweens().stopAll(t(), true), 2);
  EXPECT_FALSE(pulse.isActive());
  EXPECT_TRUE(tweens().isTweening(t())) << "started by a callback during stopAll";
  tweens().scale(t(), 1.f, 1.f);
  quarters(4);
  expectNear(t().localScale(), glm::vec3(1.f));
  EXPECT_FLOAT_EQ(t().localPosition().x, -3.f);
}

TEST_F(Tweens, ManyObjectsEachKeepTheirOwnTweens) {
  // Enough objects to grow the per-object table several times and to empty it piecemeal.
  std::vector<Transform*> objects;
  for (int i = 0; i < 300; ++i) {
    Transform& o = make("O" + std::to_string(i))->transform();
    // Ten seconds is far longer than the test runs, so a tween can only leave the service by being
    // stopped or by losing its object.
    tweens().moveLocalX(o, 1, 10.f);
    tweens().scale(o, 2.f, 10.f);
    objects.push_back(&o);
  }
  for (int i = 0; i < 300; i += 3) EXPECT_EQ(tweens().stopAll(*objects[i]), 2) << i;
  for (int i = 1; i < 300; i += 5) GameObject::destroy(&objects[i]->gameObject());
  frames(2);  // destroyed at the end of the first, their tweens let go in the second
  // 100 objects were stopped and 60 destroyed, 20 of them both, which leaves 160 objects with two
  // tweens each: 320. The loop recounts this while checking each survivor.
  std::size_t expected = 0;
  for (int i = 0; i < 300; ++i) {
    const bool stopped = i % 3 == 0;
    const bool destroyed = i % 5 == 1;
    if (destroyed) continue;  // its transform is gone
    EXPECT_EQ(tweens().isTweening(*objects[i]), !stopped) << i;
    if (!stopped) expected += 2;
  }
  EXPECT_EQ(tweens().activeCount(), expected);
  for (int i = 0; i < 300; ++i) {
    if (i % 5 != 1 && i % 3 != 0) {
      EXPECT_EQ(tweens().stopAll(*objects[i], true), 2) << i;
    }
  }
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweens, DestroyedTargetOrLinkEndsItsTweensSilently) {
  bool called = false;
  tweens().moveLocal(t(), {5, 5, 5}, 1.f).onComplete([&] { called = true; });
  // Still in its delay when the box is destroyed, so a waiting tween must be let go along with a
  // moving one.
  tweens().scale(t(), 2.f, 1.f).setDelay(0.5f).onComplete([&] { called = true; });
  quarters(1);
  GameObject::destroy(box);
  quarters(6);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens().activeCount(), 0u);

  // Linked to a component that goes away first: the object stays, the tween ends.
  GameObject* crate = make("Crate");
  GameObject* owner = make("Detector");
  Tween linked = tweens().moveLocalX(crate->transform(), 8, 1.f).setLink(*owner).onComplete([&] {
    called = true;
  });
  quarters(1);
  GameObject::destroy(owner);
  quarters(1);
  // Read after the frame in which the owner was destroyed. Four more frames would carry a live
  // tween all the way to 8, so an unchanged x means it has ended.
  const float x = crate->transform().localPosition().x;
  quarters(4);
  EXPECT_FALSE(linked.isActive());
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(crate->transform().localPosition().x, x) << "no longer moved";
}

TEST_F(Tweens, TheTweenStartedLaterPrevailsOnTheSameProperty) {
  // Two turns over the same second: the later one wins, the earlier ends without its callback.
  std::vector<std::string> calls;
  t().setLocalEulerAngles({0, 0, 61});
  tweens().rotateLocal(t(), {0, 0, -61}, 1.f).onComplete([&] { calls.push_back("-61"); });
  tweens().rotateLocal(t(), {0, 0, 0}, 1.f).onComplete([&] { calls.push_back("0"); });
  // A quarter more than both need, so the earlier turn would have had its chance to call back.
  quarters(5);
  EXPECT_NEAR(degreesApart(t().localRotation(), Math::euler(0, 0, 0)), 0.f, 0.05f);
  EXPECT_EQ(calls, std::vector<std::string>{"0"});

  // A longer tween started first does not come back after the later one is done.
  tweens().moveLocal(t(), {9, 9, 9}, 3.f);
  tweens().moveLocal(t(), {1, 1, 1}, 1.f);
  // Four seconds outlast the three-second tween, which would have pulled the box to 9 had it only
  // been held back.
  quarters(16);
  expectNear(t().localPosition(), {1, 1, 1});

  // One axis taken from a whole-position tween: it keeps driving the others.
  t().setLocalPosition({0, 0, 0});
  tweens().moveLocal(t(), {2, 2, 2}, 1.f);
  tweens().moveLocalX(t(), -5, 1.f);
  quarters(4);
  expectNear(t().localPosition(), {-5, 2, 2});

  // Different axes do not compete (a load sliding on X and Z at once).
  tweens().moveLocalX(t(), 7, 1.f);
  tweens().moveLocalZ(t(), 8, 1.f);
  quarters(4);
  expectNear(t().localPosition(), {7, 2, 8});

  // A world move loses to any local axis and ends outright.
  calls.clear();
  Tween world = tweens().move(t(), {30, 30, 30}, 1.f).onComplete([&] { calls.push_back("w"); });
  tweens().moveLocalY(t(), 0, 1.f);
  // One frame is enough for the world move to give way. A local whole-position tween would have
  // kept its other two axes, as above.
  quarters(1);
  EXPECT_FALSE(world.isActive());
  quarters(4);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(t().localPosition().y, 0.f);
}

TEST_F(Tweens, ADelayedTweenTakesOverOnlyWhenItStartsMoving) {
  // Sequenced by a delay: the second waits out the first, both complete.
  std::vector<std::string> calls;
  t().setLocalPosition({0, 0, 0});
  tweens().moveLocalX(t(), 4, 1.f).onComplete([&] { calls.push_back("there"); });
  // The delay runs out just as the first move completes, so this one starts from 4 and does not
  // cut the other short. Half a second later it is at 2.
  tweens().moveLocalX(t(), 0, 1.f).setDelay(1.f).setEase(Ease::Linear).onComplete([&] {
    calls.push_back("back");
  });
  quarters(4);
  EXPECT_FLOAT_EQ(t().localPosition().x, 4.f);
  quarters(2);
  EXPECT_NEAR(t().localPosition().x, 2.f, 1e-4f);
  quarters(2);
  EXPECT_FLOAT_EQ(t().localPosition().x, 0.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"there", "back"}));
}

TEST_F(Tweens, ChainedCallbacksLoseNoTime) {
  // Door, trail, delayed trail, door, done: 1 + 5 + 1 + 3 + 1 = 11 s.
  Transform& door = make("Door")->transform();
  Transform& trail = make("Trail")->transform();
  bool done = false;
  TweenService& s = tweens();
  s.rotateLocal(door, {0, 0, -90}, 1.f).onComplete([&] {
    s.rotateLocal(trail, {0, 90, -120}, 5.f).onComplete([&] {
      s.rotateLocal(trail, {0, 90, 0}, 3.f).setDelay(1.f).onComplete([&] {
        s.rotateLocal(door, {0, 0, 0}, 1.f).onComplete([&] { done = true; });
      });
    });
  });
  // 11 s is 44 frames. At 43 the last tween must still be running, and at 44 it must be done,
  // which leaves no room for even one frame lost between a callback and the tween it starts.
  quarters(43);
  EXPECT_FALSE(done);
  quarters(1);
  EXPECT_TRUE(done);
  EXPECT_NEAR(degreesApart(trail.localRotation(), Math::euler(0, 90, 0)), 0.f, 0.05f);
}

// Starts a zero-second tween in its Update and reads the pose in LateUpdate.
class SnapInUpdate final : public Component {
  OD_COMPONENT(SnapInUpdate)
 public:
  bool seenInLateUpdate = false;
  bool called = false;
  void update() override {
    // Update runs every frame, but the tween must be started only once, or a later frame could
    // hide a late first landing.
    if (once_) return;
    once_ = true;
    Env::tweens().rotateLocal(transform(), {0, 0, 17.377f}, 0.f).onComplete([this] {
      called = true;
    });
  }
  // Overwritten each frame, so the test runs a single frame and reads whether the rotation had
  // landed in that same one.
  void lateUpdate() override {
    seenInLateUpdate = Math::angle(transform().localRotation(), Math::euler(0, 0, 17.377f)) < 0.01f;
  }

 private:
  bool once_ = false;
};

TEST_F(Tweens, ZeroDurationLandsWithinTheFrameItWasStartedIn) {
  auto* snap = make("Branch")->addComponent<SnapInUpdate>();
  frames(1);
  EXPECT_TRUE(snap->called);
  EXPECT_TRUE(snap->seenInLateUpdate) << "applied before LateUpdate of the same frame";

  // Negative or non-finite durations and delays count as zero.
  int done = 0;
  // Both odd values at once: a duration of -1 and a delay that is not a number. One frame must
  // finish the move.
  tweens().moveLocalX(t(), 3, -1.f).setDelay(std::nanf("")).onComplete([&] { ++done; });
  frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t().localPosition().x, 3.f);
}

TEST_F(Tweens, StaleHandlesDoNothingToTheTweenThatReusedTheirSlot) {
  Tween old = tweens().moveLocalX(t(), 1, 0.25f);
  quarters(1);
  ASSERT_FALSE(old.isActive());
  bool done = false;
  Tween fresh =
      tweens().moveLocalX(t(), 9, 1.f).setEase(Ease::Linear).onComplete([&] { done = true; });
  // The setters on a finished handle can still be chained but must not reach the newer tween. A
  // leaked delay or curve would spoil the position checked below, and the callback would fail the
  // test if it were ever called.
  old.setDelay(10.f).setEase(Ease::InBack).onComplete([] { FAIL() << "stale handle"; });
  old.stop(true);
  EXPECT_TRUE(fresh.isActive());
  quarters(2);
  // Linear from 1, where the first tween ended, to 9: halfway is 5.
  EXPECT_NEAR(t().localPosition().x, 5.f, 1e-4f);
  // The current handle does have this power: stopping with completion jumps to the target and
  // calls back.
  fresh.stop(true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(t().localPosition().x, 9.f);
  // A handle that never belonged to a tween accepts the same calls and reports itself inactive.
  Tween empty;
  EXPECT_FALSE(empty.setDelay(1.f).isActive());
  empty.stop();
}

}  // namespace
}  // namespace od::test
