/*
 * Puts a car on a floor, feeds it pedal and steering values, steps the physics for a set time and
 * compares speed, heading, position and wheels with the car's own tuning values. SetUp gives each
 * test one car that has run for one frame; tests that need a second build it with makeCar or by
 * hand. The cars share one input, so a test that wants one to stand still turns its controlEnabled
 * off. Axis values hold until set again, so one pedals call lasts through several simulate calls.
 */
#include "platform/physics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "support/PhysicsFixture.h"

namespace od {
namespace {

// A 4.2 x 1.8 x 1.5 car of 1200 kg on a wide floor, facing +z, with its four wheel objects.
class VehicleControllerTest : public test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    floor = CreateFloor();
    floor->getComponent<BoxCollider>()->size = {400, 1, 400};
    car = makeCar("Car", {0, 0, 0});
    drive = car->getComponent<VehicleController>();
    frames(1);
  }
  // The point given is on the ground under the car. The box spans 0.3 to 1.5 above it, which
  // leaves the gap below to the wheels.
  GameObject* makeCar(const std::string& name, glm::vec3 at) {
    GameObject* c = make(name);
    c->transform().setPosition(at);
    c->addComponent<Rigidbody>()->mass = 1200.f;
    auto* box = c->addComponent<BoxCollider>();
    box->center = {0, 0.9f, 0};
    box->size = {1.8f, 1.2f, 4.2f};
    auto* v = c->addComponent<VehicleController>();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const glm::vec3 places[] = {
        {-0.8f, 0.35f, 1.35f}, {0.8f, 0.35f, 1.35f}, {-0.8f, 0.35f, -1.35f}, {0.8f, 0.35f, -1.35f}};
    // One index runs through names, places and refs, so the order FL, FR, RL, RR must be the same
    // in all three.
    Ref<GameObject>* refs[] = {&v->wheelFL, &v->wheelFR, &v->wheelRL, &v->wheelRR};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = make(names[i], c);
      w->transform().setLocalPosition(places[i]);
      *refs[i] = w;
    }
    return c;
  }
  void pedals(float throttle, float steer) {
    Env::input().setVirtualAxis("Vertical", throttle);
    Env::input().setVirtualAxis("Horizontal", steer);
  }
  glm::vec3 position() const { return car->transform().position(); }
  // Degrees, + to the right, in (-180, 180].
  float yaw() const { return Math::deltaAngle(0.f, Math::toEuler(car->transform().rotation()).y); }

  GameObject* floor = nullptr;
  GameObject* car = nullptr;
  VehicleController* drive = nullptr;
};

TEST_F(VehicleControllerTest, OnlyTheCarWithItsFlagOnDrivesAndItAcceleratesToItsTopSpeed) {
  GameObject* parked = makeCar("Parked", {10, 0, 0});
  auto* other = parked->getComponent<VehicleController>();
  other->controlEnabled = false;
  frames(1);
  pedals(1.f, 0.f);
  simulate(1.0);
  // From rest, speed is acceleration times time, so after one second the two have the same number.
  EXPECT_NEAR(drive->currentSpeed, drive->acceleration, 1.5f);
  simulate(3.0);
  EXPECT_NEAR(drive->currentSpeed, drive->maxSpeed, 0.6f);
  EXPECT_NEAR(drive->speed(), std::abs(drive->currentSpeed), 0.3f);
  EXPECT_GT(position().z, 25.f);
  EXPECT_NEAR(position().x, 0.f, 0.05f);
  EXPECT_NEAR(yaw(), 0.f, 0.5f);
  EXPECT_EQ(drive->wheelsGrounded(), 4);

  EXPECT_LT(glm::length(parked->transform().position() - glm::vec3(10, 0, 0)), 0.01f);
  EXPECT_FLOAT_EQ(other->speed(), 0.f);
}

TEST_F(VehicleControllerTest, TheKeyboardsEngineAxesDriveOnlyWhenAsked) {
  for (bool engineAxes : {true, false}) {
    SCOPED_TRACE(engineAxes);
    // Both passes must start at rest in the same pose, or the second would still be rolling from
    // the first.
    car->transform().setPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    drive->resetVelocity();
    drive->useEngineAxes = engineAxes;
    Env::input().setAxisOverride("Vertical", 1.f);
    simulate(1.0);
    Env::input().setAxisOverride("Vertical", 0.f);
    if (engineAxes)
      EXPECT_GT(drive->currentSpeed, 4.f);
    else
      EXPECT_NEAR(drive->currentSpeed, 0.f, 0.01f);
  }
}

TEST_F(VehicleControllerTest, ReverseIsCappedAtHalfTheTopSpeed) {
  pedals(-1.f, 0.f);
  simulate(4.0);
  EXPECT_NEAR(drive->currentSpeed, -drive->maxSpeed * 0.5f, 0.5f);
  EXPECT_LT(position().z, -8.f);
}

TEST_F(VehicleControllerTest, SteeringTurnsTheFrontWheelsAndTheCarAndMirrorsInReverse) {
  pedals(0.f, 1.f);
  simulate(1.0);
  EXPECT_NEAR(drive->steerAngle(), drive->maxSteerAngle, 0.01f);
  EXPECT_NEAR(yaw(), 0.f, 0.2f) << "turned on the spot";
  // The front wheel objects show the lock, the rear ones stay straight.
  const glm::vec3 frontAim = scene->find("WheelFL")->transform().forward();
  // The car has not turned yet, so the wheel's world direction gives the steering angle itself,
  // measured from +z towards +x.
  EXPECT_NEAR(glm::degrees(std::atan2(frontAim.x, frontAim.z)), drive->maxSteerAngle, 0.5f);
  EXPECT_NEAR(scene->find("WheelRL")->transform().forward().x, 0.f, 1e-3f);

  pedals(1.f, 1.f);
  simulate(2.0);
  // yaw wraps at 180, so a turn of 190 to the right would read as -170 and fail the first check.
  const float turned = yaw();
  EXPECT_GT(turned, 45.f);
  EXPECT_LT(turned, 180.f);  // right, towards +x
  EXPECT_GT(position().x, 1.f);

  pedals(0.f, 0.f);
  simulate(3.0);  // rolls to a stop, wheels back straight
  EXPECT_NEAR(drive->steerAngle(), 0.f, 0.01f);
  // deltaAngle takes the short way round, so the difference holds even if the heading crosses 180:
  // from -170 to 170 it is -20.
  const float before = yaw();
  pedals(-1.f, 1.f);
  simulate(2.0);
  EXPECT_LT(Math::deltaAngle(before, yaw()), -20.f) << "reversing with right lock swings left";
}

TEST_F(VehicleControllerTest, ThePedalAgainstTheRollAndTheHandBrakeStopTheCar) {
  struct Case {
    const char* how;
    float throttle;
    bool handBrake;
  };
  const Case cases[] = {{"reverse pedal", -1.f, false}, {"hand brake", 0.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    car->transform().setPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    drive->resetVelocity();
    pedals(1.f, 0.f);
    simulate(2.5);
    const float v = drive->currentSpeed;
    ASSERT_GT(v, 9.f);
    const float from = position().z;
    pedals(c.throttle, 0.f);
    if (c.handBrake) Env::input().pressKey("Space");
    int steps = 0;
    // Ends just above zero, before the held reverse pedal can drive the car backwards; the limit
    // of 300 frames ends the loop if the car does not stop.
    while (drive->currentSpeed > 0.05f && steps < 300) {
      frames(1);
      ++steps;
    }
    Env::input().releaseKey("Space");
    pedals(0.f, 0.f);
    // v² / 2a at the brake's deceleration, with a little slack for the pedal's first step.
    const float distance = position().z - from;
    EXPECT_LT(distance, v * v / (2.f * drive->brakeDeceleration) + 1.5f);
    EXPECT_GT(distance, v * v / (2.f * drive->brakeDeceleration) - 1.5f);
    simulate(2.0);
    EXPECT_NEAR(drive->currentSpeed, 0.f, 0.01f);
  }
}

TEST_F(VehicleControllerTest, AParkedCarStaysStillUnderGravityOnLevelGroundAndOnASlope) {
  for (float degrees : {0.f, 10.f}) {
    SCOPED_TRACE(degrees);
    // Turning about x makes the slope run along the car's rolling direction. The floor's centre is
    // at y -0.5 and its surface 0.5 from that, so the 0.6 below starts the car 0.1 off the surface
    // along its normal.
    floor->transform().setRotation(Math::angleAxis(degrees, {1, 0, 0}));
    // Dropped onto the ground from a hand's width above it.
    const glm::vec3 start =
        glm::vec3(0, -0.5f, 0) + floor->transform().rotation() * glm::vec3(0, 0.6f, 0);
    car->transform().setPositionAndRotation(start, floor->transform().rotation());
    drive->resetVelocity();
    drive->controlEnabled = false;
    pedals(1.f, 1.f);  // ignored: the flag is off
    simulate(3.0);
    const glm::vec3 settled = position();
    EXPECT_LT(glm::length(glm::vec2(settled.x, settled.z) - glm::vec2(start.x, start.z)), 0.05f)
        << "crept while settling";
    float lowest = 1e9f, highest = -1e9f;
    // Comparing end positions alone would miss a car that bobs and comes back, so the extremes of
    // height are tracked as well.
    for (int i = 0; i < 300; ++i) {
      frames(1);
      lowest = std::min(lowest, position().y);
      highest = std::max(highest, position().y);
    }
    EXPECT_LT(glm::length(position() - settled), 1e-3f) << "crept";
    EXPECT_LT(highest - lowest, 1e-4f) << "jitters";
    EXPECT_EQ(drive->wheelsGrounded(), 4);
    pedals(0.f, 0.f);
    drive->controlEnabled = true;
  }
}

TEST_F(VehicleControllerTest, AHeldCarWakesWhenDrivenOrWhenItsGroundGoes) {
  simulate(2.0);
  // The car must be asleep first, or the checks that follow would not show that driving wakes it.
  ASSERT_TRUE(car->getComponent<Rigidbody>()->isSleeping());
  pedals(1.f, 0.f);
  simulate(0.5);
  EXPECT_GT(drive->currentSpeed, 1.f);
  pedals(0.f, 0.f);
  simulate(4.0);
  ASSERT_TRUE(car->getComponent<Rigidbody>()->isSleeping());
  const float y = position().y;
  floor->setActive(false);
  simulate(0.5);
  // Half a second of free fall is about 1.2 m under normal gravity, so asking for 0.5 m leaves
  // room for a late waking.
  EXPECT_LT(position().y, y - 0.5f) << "a held car left hanging in the air";
}

TEST_F(VehicleControllerTest, StopEngineCutsTheDriveUntilRestartedAndResetVelocityStopsAtOnce) {
  pedals(1.f, 0.f);
  simulate(2.0);
  const float v = drive->currentSpeed;
  ASSERT_GT(v, 8.f);
  drive->stopEngine();
  EXPECT_FALSE(drive->engineRunning());
  // The throttle is still fully on, so the loss of speed shows that the engine is cut, and the
  // later startEngine needs no new pedal input.
  simulate(1.0);
  // Rolling on, slowing at the coasting rate, throttle or not.
  EXPECT_NEAR(drive->currentSpeed, v - drive->coastDeceleration, 1.f);
  simulate(3.0);
  EXPECT_NEAR(drive->currentSpeed, 0.f, 0.05f);
  drive->startEngine();
  simulate(1.0);
  EXPECT_GT(drive->currentSpeed, 4.f);

  drive->resetVelocity();
  EXPECT_FLOAT_EQ(drive->speed(), 0.f);
  EXPECT_FLOAT_EQ(drive->currentSpeed, 0.f);
}

TEST_F(VehicleControllerTest, WheelObjectsSitOnTheirSpringsAndRollWithTheRoad) {
  GameObject* wheel = scene->find("WheelRR");
  simulate(1.0);
  // At rest the springs carry the car where it was placed.
  EXPECT_NEAR(wheel->transform().localPosition().y, 0.35f, 0.02f);
  EXPECT_NEAR(position().y, 0.f, 0.02f);
  pedals(1.f, 0.f);
  simulate(1.0);
  pedals(0.f, 0.f);
  // One second later: the wheel turned as far as the road went under it.
  // Over one frame the wheel turned about its axle (+x: its top rolls forward) as far as the
  // road went under it.
  const float z0 = position().z;
  const glm::quat q0 = wheel->transform().rotation();
  frames(1);
  const float travelled = position().z - z0;
  const glm::quat turn = wheel->transform().rotation() * glm::inverse(q0);
  // For a turn by t about x the quaternion has x = sin(t/2) and w = cos(t/2), so twice the atan2
  // gives t. As an example, 0.1 m of road under a wheel of radius 0.35 is about 0.286 rad.
  const float about = 2.f * std::atan2(turn.x, turn.w);
  EXPECT_NEAR(about, travelled / drive->wheelRadius, 0.01f);
  // Without this, a car and wheel both standing still would pass the check above.
  EXPECT_GT(travelled, 0.05f);
}

TEST_F(VehicleControllerTest, BadTuningIsReportedAndReplaced) {
  GameObject* other = makeCar("Broken", {10, 0, 0});
  auto* broken = other->getComponent<VehicleController>();
  broken->maxSpeed = -3.f;
  broken->acceleration = std::nanf("");
  broken->currentSpeed = std::nanf("");
  frames(2);
  int reports = 0;
  for (const std::string& line : Log::history())
    if (line.find("VehicleController on /Broken") != std::string::npos) ++reports;
  // One report for each of the three bad values although two frames ran, so a bad value is not
  // reported again on the next frame.
  EXPECT_EQ(reports, 3);
  EXPECT_FLOAT_EQ(broken->maxSpeed, 12.f);
  EXPECT_FLOAT_EQ(broken->acceleration, 6.f);
  pedals(1.f, 0.f);
  frames(30);
  // Comparisons with NaN are false, so this also fails if a NaN has lasted into the speed.
  EXPECT_GT(broken->speed(), 0.f);
  EXPECT_TRUE(std::isfinite(other->transform().position().z));
}

TEST_F(VehicleControllerTest, ACarWithoutARigidbodyOrWheelsStillDrives) {
  GameObject* bare = make("Bare");
  bare->transform().setPosition({-10, 0, 0});
  auto* box = bare->addComponent<BoxCollider>();
  box->center = {0, 0.9f, 0};
  box->size = {1.8f, 1.2f, 4.2f};
  auto* v = bare->addComponent<VehicleController>();
  ASSERT_NE(bare->getComponent<Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(bare->getComponent<Rigidbody>()->mass, 1200.f);
  drive->controlEnabled = false;
  simulate(1.0);
  // No wheel objects were assigned, so ground contact has to be counted without them.
  EXPECT_EQ(v->wheelsGrounded(), 4);
  EXPECT_NEAR(bare->transform().position().y, 0.f, 0.05f);
  pedals(1.f, 0.f);
  simulate(1.0);
  EXPECT_GT(v->currentSpeed, 4.f);
}

}  // namespace
}  // namespace od
