#include "game/world/ParkedTwin.h"

#include <gtest/gtest.h>

#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

// A car waiting switched off on its parked stand-in's place, on a floor, as the play scene's
// cars wait in the garage and the station's bay.
class Twins : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    CreateFloor();
    twin = CreateBox("ParkedCar", {0, 0.75f, 0}, false);
    twin->getComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    car = CreateBox("Car", {0, 0.7f, 0});
    car->getComponent<BoxCollider>()->size = {1.8f, 1.1f, 4.2f};
    car->setActive(false);
    simulate(0.2);
  }
  // How far the car ended from where it settles on the floor, half its height above it.
  float offItsPlace() const {
    return glm::distance(car->transform().position(), glm::vec3(0, 0.55f, 0));
  }

  GameObject* twin = nullptr;
  GameObject* car = nullptr;
};

TEST_F(Twins, ACarTakenOutOverItsStandInIsNotPushedAwayByIt) {
  car->addComponent<ParkedTwin>()->twin = twin;
  car->setActive(true);  // the officer gets in; the task switches the stand-in off a second later
  EXPECT_FALSE(twin->getComponent<BoxCollider>()->enabled());
  simulate(1.0);
  twin->setActive(false);
  simulate(0.5);
  EXPECT_LT(offItsPlace(), 0.05f);  // settled where it waited, not shoved out of a box

  // Put away, the stand-in is solid again for the next time it shows.
  car->setActive(false);
  EXPECT_TRUE(twin->getComponent<BoxCollider>()->enabled());
  twin->setActive(true);
  EXPECT_TRUE(twin->getComponent<BoxCollider>()->isActiveAndEnabled());
}

TEST_F(Twins, WithoutItTheStandInShovesTheCarOut) {
  car->setActive(true);
  simulate(1.0);
  EXPECT_GT(offItsPlace(), 0.3f);
}

TEST_F(Twins, CollidersTheTwinAlreadyHadOffStayOff) {
  twin->getComponent<BoxCollider>()->setEnabled(false);
  car->addComponent<ParkedTwin>()->twin = twin;
  car->setActive(true);
  car->setActive(false);
  EXPECT_FALSE(twin->getComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace od::test
