// The town of the play scene as the game ships it: walkers get from where the stories start
// to where they send them through the doorways, every marked place and checkpoint stands on
// the floor (not floating, not inside a table), and the cars wait where their parked twins
// stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/CheckpointCube.h"
#include "game/flow/Preferences.h"
#include "platform/anim/AnimatorController.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class Town : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    AnimatorController::clearCache();
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
    Preferences::Instance().Level(1);
    ASSERT_TRUE(engine->scenes().loadNow("GamePlay", &error)) << error;
    frames(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    AnimatorController::clearCache();
    Preferences::DropInstance();
  }
  GameObject* find(const std::string& path) const {
    return engine->scenes().activeScene()->findPath(path);
  }
  glm::vec3 at(const std::string& anchor) const {
    GameObject* o = find("/Town/" + anchor.substr(0, anchor.find('/')) + "/Anchors/" +
                         anchor.substr(anchor.find('/') + 1));
    EXPECT_NE(o, nullptr) << anchor;
    return o ? o->transform().position() : glm::vec3(0.f);
  }
  // The height of the first solid surface under `p`, looking from 1.5 m above it.
  bool surfaceUnder(const glm::vec3& p, float& y) const {
    RaycastHit hit;
    if (!Physics::raycast(p + glm::vec3(0, 1.5f, 0), glm::vec3(0, -1, 0), 3.f, hit)) return false;
    y = hit.point.y;
    return true;
  }
};

TEST_F(Town, WalkersGoFromEachStoryStartToItsPlacesThroughTheDoorways) {
  ASSERT_TRUE(engine->nav().bakeNow());
  struct Walk {
    const char* from;
    const char* to;
  };
  const Walk walks[] = {
      {"Home/KitchenSpawn", "Home/TableEnd"},          // round the breakfast table
      {"Home/KitchenSpawn", "Home/GarageDriverDoor"},  // kitchen, lounge, garage
      {"Home/KitchenSpawn", "Home/BedSide"},           // into the bedroom
      {"Home/Lounge", "Home/KidsRoomChairSpot"},       // into the children's room
      {"Home/FrontPath", "Home/KitchenSpawn"},         // in at the front door
      {"Home/DrivewayEnd", "Home/GarageDriverDoor"},   // in at the garage door
      {"PoliceStation/Forecourt", "PoliceStation/ChiefDeskFront"},
      {"PoliceStation/Forecourt", "PoliceStation/CellDoorFront"},
      {"PoliceStation/Forecourt", "PoliceStation/MeetingRoom"},
      {"PoliceStation/Hall", "PoliceStation/OfficerSeat"},
      {"PoliceStation/Hall", "PoliceStation/DriverDoorBay3"},
      {"Bank/Entrance", "Bank/CounterFront"},
      {"Bank/Hall", "Bank/SideDoorOutside"},  // out by the side door to the cash van
      {"Supermarket/Entrance", "Supermarket/ShelfFront3"},
      {"Supermarket/Inside", "Supermarket/Checkout"},
      {"BeautyParlor/Door", "BeautyParlor/Inside"},
      {"MarketSquare/Entrance", "MarketSquare/Stall5"},
      {"School/Gate", "School/Entrance"},
      {"Helipad/Gate", "Helipad/Centre"},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(std::string(w.from) + " -> " + w.to);
    const glm::vec3 to = at(w.to);
    NavPath path = engine->nav().findPath(at(w.from), to);
    EXPECT_EQ(path.status, NavPathStatus::Complete) << navPathStatusName(path.status);
    if (path.corners.empty()) continue;
    const glm::vec3 end = path.corners.back();
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(to.x, to.z)), 0.5f);
  }
  // A wall is a wall: the kitchen's back wall has no way through to the bedroom beyond it, so
  // the way there is the long one round through the lounge.
  NavPath round = engine->nav().findPath(at("Home/BreakfastTable"), at("Home/BedSide"));
  ASSERT_EQ(round.status, NavPathStatus::Complete);
  EXPECT_GT(round.length(), 2.f * glm::distance(at("Home/BreakfastTable"), at("Home/BedSide")));
}

TEST_F(Town, EveryAnchorAndCheckpointStandsOnTheFloorNotInsideAnything) {
  // Where vehicles stand is left out: a parked car is what stands there.
  const std::vector<std::string> forVehicles{"ParkingBay", "CarParkBay", "GarageCarBay",
                                             "CashVanBay"};
  std::vector<GameObject*> places;
  for (Transform* building : find("/Town")->transform().children())
    if (Transform* anchors = building->find("Anchors"))
      for (Transform* a : anchors->children()) {
        const std::string& n = a->gameObject().name;
        bool vehicle = false;
        for (const std::string& v : forVehicles) vehicle = vehicle || n.rfind(v, 0) == 0;
        if (!vehicle) places.push_back(&a->gameObject());
      }
  ASSERT_GT(places.size(), 100u);
  for (Transform* level : find("/Levels")->transform().children())
    for (Transform* child : level->children())
      if (child->gameObject().getComponent<CheckpointCube>())
        places.push_back(&child->gameObject());
  for (GameObject* place : places) {
    SCOPED_TRACE(place->path());
    const glm::vec3 p = place->transform().position();
    float y = 0.f;
    ASSERT_TRUE(surfaceUnder(p, y));
    // Within a kerb's height below (a checkpoint's pad lies on the floor) and never above (the
    // ray from above met a table or a counter first).
    EXPECT_NEAR(y, p.y, 0.12f);
  }
}

TEST_F(Town, TheCarsWaitWhereTheirParkedTwinsStand) {
  const struct {
    const char* car;
    const char* twin;
  } pairs[] = {{"/Vehicles/Car", "/Town/Home/Garage/FamilyCar"},
               {"/Vehicles/Car2", "/Town/PoliceStation/Forecourt/StationCar"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.car);
    GameObject* car = find(p.car);
    GameObject* twin = find(p.twin);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(twin, nullptr);
    const glm::vec3 a = car->transform().position(), b = twin->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 0.01f);
    EXPECT_GT(glm::dot(car->transform().forward(), twin->transform().forward()), 0.999f);
    // The driving car waits switched off; its twin is what the level shows until it is taken.
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(twin->activeInHierarchy());
  }
}

}  // namespace
}  // namespace od::test
