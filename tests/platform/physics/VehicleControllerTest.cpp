#include "platform/physics/VehicleController.h"

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "support/PhysicsFixture.h"

namespace od {
namespace {

class VehicleControllerTest : public test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    car = make("Car");
    drive = car->addComponent<VehicleController>();
    drive->maxSpeed = 10.f;
    drive->acceleration = 5.f;
    drive->turnRate = 90.f;
    drive->coastDeceleration = 4.f;
    frames(1);
  }
  glm::vec3 position() const { return car->transform().position(); }

  GameObject* car = nullptr;
  VehicleController* drive = nullptr;
};

TEST_F(VehicleControllerTest, ThrottleAcceleratesToMaxSpeedAlongForward) {
  Env::input().setVirtualAxis("Vertical", 1.f);
  seconds(1.0);
  EXPECT_NEAR(drive->speed(), 5.f, 0.2f);
  seconds(2.0);  // 2 s at 5 u/s² reach the cap of 10
  EXPECT_FLOAT_EQ(drive->speed(), 10.f);
  seconds(1.0);
  EXPECT_FLOAT_EQ(drive->speed(), 10.f);
  const glm::vec3 p = position();
  EXPECT_NEAR(p.x, 0.f, 1e-4f);
  // 10 (accelerating) + 10 (one second at the cap) + 10 = about 30 units ahead.
  EXPECT_NEAR(p.z, 30.f, 0.5f);
}

TEST_F(VehicleControllerTest, EngineAxesDriveOnlyWhenAsked) {
  Env::input().setAxisOverride("Vertical", 1.f);
  seconds(1.0);
  EXPECT_GT(drive->speed(), 4.f);
  drive->useEngineAxes = false;
  seconds(3.0);
  EXPECT_FLOAT_EQ(drive->speed(), 0.f);
}

TEST_F(VehicleControllerTest, ReverseIsCappedAtHalfSpeed) {
  Env::input().setVirtualAxis("Vertical", -1.f);
  seconds(3.0);
  EXPECT_FLOAT_EQ(drive->speed(), -5.f);
  EXPECT_LT(position().z, -5.f);
}

TEST_F(VehicleControllerTest, SteeringTurnsOnlyWhileMovingAndMirrorsInReverse) {
  Env::input().setVirtualAxis("Horizontal", 1.f);
  seconds(1.0);
  EXPECT_NEAR(Math::toEuler(car->transform().rotation()).y, 0.f, 1e-3f) << "turned on the spot";

  Env::input().setVirtualAxis("Vertical", 1.f);
  seconds(2.0);
  const float yaw = Math::toEuler(car->transform().rotation()).y;
  EXPECT_GT(yaw, 60.f);
  EXPECT_LT(yaw, 180.f);  // right, towards +x
  EXPECT_GT(position().x, 1.f);

  car->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  drive->stopEngine();
  drive->startEngine();
  Env::input().setVirtualAxis("Vertical", -1.f);
  seconds(1.0);
  const float reverseYaw = Math::toEuler(car->transform().rotation()).y;
  EXPECT_GT(reverseYaw, 180.f) << "reversing with right steer swings the nose left";
}

TEST_F(VehicleControllerTest, ControlOffCoastsToAStop) {
  Env::input().setVirtualAxis("Vertical", 1.f);
  seconds(2.0);
  ASSERT_NEAR(drive->speed(), 10.f, 0.1f);
  drive->controlEnabled = false;
  seconds(1.0);
  EXPECT_NEAR(drive->speed(), 6.f, 0.1f) << "input still held but ignored";
  const float zBefore = position().z;
  seconds(2.0);
  EXPECT_FLOAT_EQ(drive->speed(), 0.f);
  const float zStopped = position().z;
  EXPECT_GT(zStopped, zBefore + 4.f);  // it rolled on while slowing down
  seconds(1.0);
  EXPECT_FLOAT_EQ(position().z, zStopped);
}

TEST_F(VehicleControllerTest, StopEngineHaltsAtOnceUntilRestarted) {
  Env::input().setVirtualAxis("Vertical", 1.f);
  seconds(2.0);
  drive->stopEngine();
  EXPECT_FLOAT_EQ(drive->speed(), 0.f);
  EXPECT_FALSE(drive->engineRunning());
  const glm::vec3 stopped = position();
  seconds(1.0);
  EXPECT_FLOAT_EQ(drive->speed(), 0.f);
  EXPECT_EQ(position(), stopped);
  drive->startEngine();
  seconds(1.0);
  EXPECT_GT(drive->speed(), 4.f);
}

TEST_F(VehicleControllerTest, BumperStopsAtSolidShapesOnItsMaskOnly) {
  // A trigger volume at z 4 to drive through, a wall whose near face is at z 12.
  CreateTrigger("Zone", {0, 0.5f, 4}, {4, 2, 2});
  GameObject* wall = CreateBox("Wall", {0, 0.5f, 12.5f}, false);
  struct Case {
    int mask;
    bool stops;
  };
  const Case cases[] = {{Layers::kDefaultRaycastMask, true}, {0, false}, {1 << 8, false}};
  for (const Case& c : cases) {
    car->transform().setPosition({0, 0, 0});
    drive->stopEngine();
    drive->startEngine();
    drive->bumperMask = c.mask;
    Env::input().setVirtualAxis("Vertical", 1.f);
    seconds(4.0);
    const float z = position().z;
    if (c.stops) {
      EXPECT_NEAR(z, 12.f - drive->bumperLength, 0.05f) << c.mask;
      EXPECT_FLOAT_EQ(drive->speed(), 0.f) << "held against the wall";
    } else {
      EXPECT_GT(z, 20.f) << c.mask;
    }
  }
  // Reversing looks behind.
  wall->transform().setPosition({0, 0.5f, -10.5f});
  car->transform().setPosition({0, 0, 0});
  drive->stopEngine();
  drive->startEngine();
  drive->bumperMask = Layers::kDefaultRaycastMask;
  Env::input().setVirtualAxis("Vertical", -1.f);
  seconds(4.0);
  EXPECT_NEAR(position().z, -10.f + drive->bumperLength, 0.05f);
}

TEST_F(VehicleControllerTest, BadTuningIsReportedAndReplaced) {
  GameObject* other = scene->createObject("Broken", nullptr);
  auto* broken = other->addComponent<VehicleController>();
  broken->maxSpeed = -3.f;
  broken->acceleration = std::nanf("");
  broken->currentSpeed = std::nanf("");
  frames(1);
  int reports = 0;
  for (const std::string& line : Log::history())
    if (line.find("VehicleController on /Broken") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 3);
  EXPECT_FLOAT_EQ(broken->maxSpeed, 12.f);
  EXPECT_FLOAT_EQ(broken->acceleration, 6.f);
  Env::input().setVirtualAxis("Vertical", 1.f);
  frames(30);
  EXPECT_GT(broken->speed(), 0.f);
  EXPECT_TRUE(std::isfinite(other->transform().position().z));
}

}  // namespace
}  // namespace od
