/*
 * Drives the level challenges and clock displays frame by frame through a running engine: an
 * escort that must stay close, a fuel gauge, a countdown and a wall clock. Each fixture builds its
 * own objects on top of WorldFixture, wires them to the component under test, and returns once
 * they are ready for the test to advance time. Win and loss are read back from the game manager,
 * so most outcomes appear only after a frame has run or a handler has been called. The escort's
 * arming is static state that outlives a scene, so those tests set the level before they arm it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include "game/world/ClockAnimator.h"
#include "game/world/DistanceCalculator.h"
#include "game/world/Petrol.h"
#include "game/world/Timer.h"
#include "game/world/WorldFixture.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Text.h"

namespace od::test {
namespace {

// The escort: a van with a body and the check, and the player's car `gap` behind it.
class Escort : public WorldFixture {
 protected:
  // Only the follower is moved, so `gap` is the separation the check measures. Gravity is off to
  // keep the van from falling away and adding to that distance.
  DistanceCalculator* build(float gap, float minimum = 10.f) {
    van = make("CashVan");
    van->addComponent<BoxCollider>();
    body = van->addComponent<Rigidbody>();
    body->useGravity = false;
    check = van->addComponent<DistanceCalculator>();
    check->MinimumDistance = minimum;
    follower = make("PoliceCar");
    follower->transform().setPosition({0, 0, -gap});
    check->Target = follower;
    return check;
  }
  GameObject* van = nullptr;
  Rigidbody* body = nullptr;
  DistanceCalculator* check = nullptr;
  GameObject* follower = nullptr;
};

// The limit itself counts as too far: 9.99 against a minimum of 10 survives three frames, while
// exactly 10 loses on the next one.
TEST_F(Escort, ArmedTheLevelIsLostAtExactlyTheAllowedSeparation) {
  level(4);
  build(9.99f);
  // Assigning true also records the current level, so level() has to come first.
  DistanceCalculator::CheckDistance = true;
  frames(3);
  EXPECT_TRUE(check->armed);
  EXPECT_FALSE(lost());
  follower->transform().setPosition({0, 0, -10});
  frames(1);
  EXPECT_TRUE(lost());
}

// A gap of 50 is five times the limit, so only the missing arming keeps the level alive.
TEST_F(Escort, UnarmedItNeverLoses) {
  level(4);
  build(50.f);
  frames(10);
  EXPECT_FALSE(check->armed);
  EXPECT_FALSE(lost());
}

// One arrival at a trigger volume: the follower's gap, the tag on the volume, and whether that
// should win.
struct Arrival {
  const char* what;
  float gap;
  const char* volumeTag;
  bool won;
};

void PrintTo(const Arrival& c, std::ostream* os) {
  *os << c.what;
}

class EscortArrival : public Escort, public ::testing::WithParamInterface<Arrival> {};

TEST_P(EscortArrival, ReachingTheDestinationCloseEnoughWins) {
  const Arrival& a = GetParam();
  level(4);
  build(a.gap);
  frames(1);
  // The handler is called directly, so the result depends on the tag and the gap and not on a
  // physics overlap. A win needs a gap strictly below 10, the same boundary at which an armed
  // check loses.
  check->onTriggerEnter(tagged(a.volumeTag));
  EXPECT_EQ(completed(), a.won);
  EXPECT_EQ(body->isKinematic, a.won);  // the van stops being moved by physics
}

INSTANTIATE_TEST_SUITE_P(DistanceCalculator, EscortArrival,
                         ::testing::Values(Arrival{"JustBelow", 9.99f, "destination", true},
                                           Arrival{"AtTheLimit", 10.f, "destination", false},
                                           Arrival{"NotADestination", 2.f, "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Escort, TheArmingOutlivesASceneLoadAndChecksAReplayFromItsFirstFrame) {
  level(4);
  DistanceCalculator::CheckDistance = true;
  EXPECT_EQ(DistanceCalculator::CheckDistance.level(), 4);
  // Level 4 again, in a fresh play scene: the van is far ahead from the start.
  gm = nullptr;
  // gm is cleared first because it points into the scene being replaced. The static arming stays
  // set across the swap, and since it was made for level 4 it still holds when level 4 is
  // replayed.
  scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("GamePlay"));
  EXPECT_TRUE(DistanceCalculator::CheckDistance);
  gm = make("GameManager")->addComponent<GameManager>();
  build(30.f);
  frames(1);
  EXPECT_TRUE(check->armed);
  EXPECT_TRUE(gm->levelOver());
}

TEST_F(Escort, AnArmingLeftFromAnotherLevelDoesNotLoseThisOne) {
  level(4);
  DistanceCalculator::CheckDistance = true;
  // The arming remembers level 4, so moving to level 5 makes it stale. The check then disarms
  // itself and logs it, which is why a gap of 30 does no harm until level 5 arms it anew.
  level(5);  // next level, next play scene
  scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("GamePlay"));
  gm = make("GameManager")->addComponent<GameManager>();
  build(30.f);
  frames(3);
  EXPECT_FALSE(gm->levelOver());
  EXPECT_FALSE(check->armed);
  EXPECT_FALSE(DistanceCalculator::CheckDistance);
  EXPECT_TRUE(Log::seen("escort check armed in level 4 does not hold in level 5; disarmed"));
  DistanceCalculator::CheckDistance = true;  // level 5's own arming holds
  frames(1);
  EXPECT_TRUE(gm->levelOver());
}

TEST_F(Escort, SceneEventsCanArmIt) {
  level(2);
  build(30.f);
  frames(1);
  // Goes through the by-name call that scene events use. The arming must record level 2 just as a
  // direct assignment would.
  ASSERT_TRUE(check->callMethod("SetCheckDistance", Arg(true)));
  EXPECT_EQ(DistanceCalculator::CheckDistance.level(), 2);
  frames(1);
  EXPECT_TRUE(lost());
}

// The fuel gauge on a car coasting at a set speed (no ground, no gravity, no drag), the
// needle under a gauge, and the elapsed-time label.
class FuelGauge : public WorldFixture {
 protected:
  // The single frame at the end already produces the clock's first tick, so tests start with the
  // label at one. The speed is only stored here; drive() applies it.
  Petrol* build(float speed, float restAngle = 0.f) {
    car = make("Car");
    car->addComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    body = car->addComponent<Rigidbody>();
    body->useGravity = false;
    // A zero threshold keeps a slow or standing body from being put to sleep, so the crawling
    // cases are still simulated.
    body->sleepThreshold = 0.f;
    vehicle = car->addComponent<VehicleController>();
    vehicle->controlEnabled = false;
    gaugeObj = make("Gauge");
    needle = make("Needle", gaugeObj);
    needle->transform().setLocalEulerAngles({0, 0, restAngle});
    label = make("Elapsed")->addComponent<Text>();
    petrol = make("Fuel")->addComponent<Petrol>();
    petrol->FuelNeedle = needle;
    petrol->car = body;
    petrol->time = label;
    petrol->onFuelEnd.addListener([this] { ++fuelEnds; });
    this->speed = speed;
    frames(1);
    return petrol;
  }
  // Runs `s` seconds holding the car at its speed.
  void drive(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 60 frames a second is 6 frames, even if the
    // division lands slightly under 6. The velocity is set again before every frame so nothing can
    // slow the car.
    const int n = static_cast<int>(s / kFrame + 0.5);
    for (int i = 0; i < n; ++i) {
      body->setVelocity({0, 0, speed});
      frames(1);
    }
  }
  float angle() const { return petrol->needleAngle(); }
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* vehicle = nullptr;
  GameObject* gaugeObj = nullptr;
  GameObject* needle = nullptr;
  Text* label = nullptr;
  Petrol* petrol = nullptr;
  float speed = 0.f;
  int fuelEnds = 0;
};

// The needle turns 1.6 degrees a second for each whole unit of speed: 10 gives 16, 4.9 is cut to 4
// and gives 6.4, and 0.9 is cut to 0 and burns nothing.
struct Truncation {
  const char* what;
  float speed;
  float degreesPerSecond;
};

void PrintTo(const Truncation& c, std::ostream* os) {
  *os << c.what;
}

class FuelRate : public FuelGauge, public ::testing::WithParamInterface<Truncation> {};

TEST_P(FuelRate, WholeUnitsOfSpeedOnly) {
  const Truncation& t = GetParam();
  build(t.speed);
  drive(0.5);  // the speed takes hold
  const float a = angle();
  drive(2.0);
  EXPECT_NEAR(angle() - a, 2.f * t.degreesPerSecond, 0.1f);
  EXPECT_EQ(petrol->decrement, std::trunc(t.speed));
}

INSTANTIATE_TEST_SUITE_P(Petrol, FuelRate,
                         ::testing::Values(Truncation{"Ten", 10.f, 16.f},
                                           Truncation{"JustUnderFive", 4.9f, 6.4f},
                                           Truncation{"CrawlingUsesNone", 0.9f, 0.f}),
                         [](const auto& info) { return std::string(info.param.what); });

// At 16 degrees a second the needle stands near 59.2 after 3.7 s and near 60.8 after 3.8 s, so the
// pulse starts at about 60 degrees.
TEST_F(FuelGauge, AtTenItPulsesAfterThreeAndThreeQuarterSeconds) {
  build(10.f);
  drive(3.7);
  EXPECT_FALSE(petrol->isBlinking());
  EXPECT_FALSE(Env::tweens().isTweening(gaugeObj->transform()));
  drive(0.1);
  EXPECT_TRUE(petrol->isBlinking());
  float biggest = 0.f;  // swells to 1.25 over a second, then back
  // 66 frames are 1.1 s, enough to pass the peak one second into the pulse. The largest scale is
  // kept because the peak falls between two checks.
  for (int i = 0; i < 66; ++i) {
    drive(1.0 / 60);
    biggest = std::max(biggest, gaugeObj->transform().localScale().x);
  }
  EXPECT_NEAR(biggest, 1.25f, 0.01f);
  drive(0.6);
  EXPECT_LT(gaugeObj->transform().localScale().x, 1.2f);
}

// The needle is near 78.4 degrees after 4.9 s and 80.8 after 5.05 s, with the empty mark in
// between. This path loses the level but leaves the engine running and does not raise onFuelEnd.
TEST_F(FuelGauge, TheEmptyMarkBeforeReachedLosesTheLevel) {
  build(10.f);
  drive(4.9);
  EXPECT_FALSE(lost());
  drive(0.15);
  EXPECT_TRUE(lost());
  EXPECT_GE(angle(), Petrol::kEmpty);
  EXPECT_TRUE(vehicle->engineRunning());
  EXPECT_EQ(fuelEnds, 0);
}

TEST_F(FuelGauge, AfterReachedRunningDryStopsTheEngineOnceAndFreezesTheGauge) {
  build(10.f);
  drive(2.0);
  // Reached() switches what an empty tank does: the engine stops and onFuelEnd fires once, with no
  // loss. The 5.1 s driven in total take the needle past the empty mark.
  petrol->Reached();
  drive(3.1);
  EXPECT_FALSE(lost());
  EXPECT_TRUE(petrol->isEmpty());
  EXPECT_FALSE(vehicle->engineRunning());
  EXPECT_EQ(fuelEnds, 1);
  const float frozen = angle();
  drive(1.2);
  EXPECT_EQ(angle(), frozen);
  EXPECT_EQ(fuelEnds, 1);
  EXPECT_NEAR(gaugeObj->transform().localScale().x, 1.f, 1e-3f);  // settled, pulse over
  drive(0.7);
  EXPECT_NEAR(gaugeObj->transform().localScale().x, 1.f, 1e-3f);
}

// Read as 359.5, the needle would lie far beyond the empty mark and lose at once, so needleAngle()
// has to give a signed angle.
TEST_F(FuelGauge, ANeedleRestingJustBelowZeroIsNotEmpty) {
  build(0.f, -0.5f);  // reads 359.5 as Euler angles
  drive(1.0);
  EXPECT_FALSE(lost());
  EXPECT_NEAR(angle(), -0.5f, 1e-3f);
}

TEST_F(FuelGauge, TheElapsedTimeTicksFourTimesASecondFromTheStart) {
  build(0.f);
  EXPECT_EQ(label->text, "00:00:01");
  seconds(15.0);
  // One tick from the frame in build() plus 15 x 4 makes 61. The label treats each tick as a
  // second, so 61 reads as one minute and one second.
  EXPECT_EQ(petrol->ticks(), 61);
  EXPECT_EQ(label->text, "00:01:01");
  // Calling TimeFormat() directly avoids running hours of frames. It ends at 90062 ticks; less one
  // day of 86400 that leaves 3662, shown as 01:01:02.
  for (int i = petrol->ticks(); i < 25 * 3600 + 62; ++i) petrol->TimeFormat();
  EXPECT_EQ(label->text, "01:01:02");  // whole days drop out
}

TEST_F(FuelGauge, WithoutANeedleTheClockStillRuns) {
  build(10.f);
  petrol->FuelNeedle = nullptr;
  // At this speed 8 s would turn a needle 128 degrees, well past empty, yet nothing is lost
  // without one. The clock shows 1 + 8 x 4 = 33 ticks.
  drive(8.0);
  EXPECT_FALSE(lost());
  EXPECT_EQ(label->text, "00:00:33");
}

// The countdown, its label and the pause of the game controller.
class Countdown : public WorldFixture {
 protected:
  Timer* build(int from) {
    label = make("Count")->addComponent<Text>();
    timer = make("Timer")->addComponent<Timer>();
    timer->time = from;
    timer->timeTxt = label;
    frames(1);
    return timer;
  }
  Text* label = nullptr;
  Timer* timer = nullptr;
};

// A countdown from 3 shows 2, 1 and 0 on its first three ticks and loses on the fourth. Starting
// at 0.95 s puts each check just before the next tick, so a tick that comes early is caught.
TEST_F(Countdown, CountsWholeSecondsAndLosesOnTheTickAtZero) {
  build(3);
  seconds(0.95);
  EXPECT_EQ(label->text, "");
  for (const char* shown : {"2", "1", "0"}) {
    seconds(1.0);
    EXPECT_EQ(label->text, shown);
    EXPECT_FALSE(lost());
  }
  seconds(1.0);
  EXPECT_EQ(label->text, "0");
  EXPECT_TRUE(lost());
}

TEST_F(Countdown, FromZeroItLosesOnItsFirstTick) {
  build(0);
  seconds(0.95);
  EXPECT_FALSE(lost());
  seconds(0.1);
  EXPECT_TRUE(lost());
}

// The start value is raised to zero, so the first tick shows 0, not -5 or -6, and loses as a start
// from zero does.
TEST_F(Countdown, ANegativeTimeCountsAsZero) {
  build(-5);
  seconds(1.05);
  EXPECT_EQ(label->text, "0");
  EXPECT_TRUE(lost());
}

// Paused at 0, the next tick would lose, so five quiet seconds prove that ticks stop with the
// game. After the loss, an unchanged log length checks that nothing more is reported once the time
// scale is 0.
TEST_F(Countdown, PauseHoldsItEvenAtZero) {
  build(1);
  seconds(1.05);
  EXPECT_EQ(label->text, "0");
  gm->btn_pause();
  seconds(5.0);
  EXPECT_FALSE(lost());  // no tick while paused
  gm->btn_resume();
  seconds(1.0);
  EXPECT_TRUE(lost());
  seconds(1.1);  // game over stops the clock a second later: no more ticks
  EXPECT_EQ(Env::time().timeScale(), 0.f);
  const std::size_t lines = Log::history().size();
  seconds(3.0);
  EXPECT_EQ(Log::history().size(), lines);
}

// The wall clock, at a fixed local time.
class WallClock : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    GameObject* face = make("Face");
    for (GameObject** h : {&hours, &minutes, &secs}) *h = make("Hand", face);
    clock = face->addComponent<ClockAnimator>();
    clock->hours = hours;
    clock->minutes = minutes;
    clock->seconds = secs;
  }
  void TearDown() override {
    // Removes the fixed time before the base teardown, while the engine can still be used.
    engine->os().setClockForTests(std::nullopt);
    WorldFixture::TearDown();
  }
  // mktime reads the fields as local time, and -1 lets it work out daylight saving, so the hands
  // show h:m:s in whatever time zone the test runs. The frame lets the clock pick up the new time.
  void at(int h, int m, int s) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    engine->os().setClockForTests(std::mktime(&t));
    frames(1);
  }
  // Also checks that the hand turns about z only. The fmod makes a reading of 360 count as 0.
  static float z(const GameObject* hand) {
    const glm::vec3 e = hand->transform().localEulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.y + 360.f, 360.f), 0.f, 1e-3f);
    return e.z;
  }
  GameObject* hours = nullptr;
  GameObject* minutes = nullptr;
  GameObject* secs = nullptr;
  ClockAnimator* clock = nullptr;
};

TEST_F(WallClock, SweepingHandsAtHalfPastThree) {
  clock->analog = true;
  at(3, 30, 0);
  EXPECT_NEAR(z(hours), 105.f, 0.01f);
  EXPECT_NEAR(z(minutes), 180.f, 0.01f);  // 1260 degrees: three and a half turns
  // The second hand should be at 0 but may read just under a full turn. Shifting by 0.5 handles
  // that: 359.995 becomes 360.495, wraps to 0.495 and ends at -0.005.
  EXPECT_NEAR(std::fmod(z(secs) + 0.5f, 360.f) - 0.5f, 0.f, 0.01f);
}

TEST_F(WallClock, SweepingAndSteppingHandsAtTwentyToFourInTheAfternoon) {
  clock->analog = true;
  at(15, 40, 45);
  // Sweeping hands include the smaller units: 15:40:45 is about 15.679 hours, times 30 is 470.375,
  // or 110.375 after a full turn. The minute hand gains 4.5 degrees from the 45 seconds, while
  // stepping hands drop both additions.
  EXPECT_NEAR(z(hours), std::fmod((15.f + 40.f / 60 + 45.f / 3600) * 30.f, 360.f), 0.01f);
  EXPECT_NEAR(z(minutes), 40.f * 6 + 45.f / 10, 0.01f);
  EXPECT_NEAR(z(secs), 270.f, 0.01f);
  clock->analog = false;
  frames(1);
  EXPECT_NEAR(z(hours), 90.f, 0.01f);  // 15 x 30 = 450: whole turns drop out
  EXPECT_NEAR(z(minutes), 240.f, 0.01f);
  EXPECT_NEAR(z(secs), 270.f, 0.01f);
}

}  // namespace
}  // namespace od::test
