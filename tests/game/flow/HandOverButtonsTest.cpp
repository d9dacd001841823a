/*
 * Checks which drive, exit and on-foot buttons show for a stored level and a given set of
 * switched-on people and cars. The fixture wires a GameManager and a HandOverButtons component to
 * plain named objects. Each table row then stores a level, switches the two fathers and two cars,
 * runs one frame and compares the names of the active buttons. One scene serves the whole table,
 * so the component has to look at the level and the four objects again on a later frame, not just
 * when it starts.
 */
#include "game/flow/HandOverButtons.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class HandOvers : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    gm = make("GameManager")->addComponent<GameManager>();
    gm->father = make("Father");
    gm->father2 = make("Father2");
    gm->car = make("Car");
    gm->car2 = make("Car2");
    buttons = make("Buttons")->addComponent<HandOverButtons>();
    for (const char* name :
         {"DriveCar", "DriveVan", "PartnerDrives", "ExitCar", "ExitVan", "PartnerExits", "Jump"})
      button[name] = make(name);
    buttons->driveCar = button["DriveCar"];
    buttons->driveVan = button["DriveVan"];
    buttons->partnerDrives = button["PartnerDrives"];
    buttons->exitCar = button["ExitCar"];
    buttons->exitVan = button["ExitVan"];
    buttons->partnerExits = button["PartnerExits"];
    buttons->onFoot.push_back(button["Jump"]);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  // The buttons shown, by name.
  std::string shown() {
    // The map walks its keys in sorted order, so a row must list its names as DriveCar, DriveVan,
    // ExitCar, ExitVan, Jump, PartnerDrives, PartnerExits, whatever order they were made in.
    std::string out;
    for (auto& [name, go] : button)
      if (go->activeSelf()) out += (out.empty() ? "" : " ") + name;
    return out;
  }

  GameManager* gm = nullptr;
  HandOverButtons* buttons = nullptr;
  std::map<std::string, GameObject*> button;
};

TEST_F(HandOvers, OnlyTheControlsTheLevelAndTheDriversAllowShow) {
  struct Case {
    int level;
    bool father, father2, car, car2;
    const char* want;
  };
  const Case cases[] = {
      {1, true, false, false, false, "DriveCar Jump"},           // the car's level, on foot
      {2, true, false, false, false, "DriveVan Jump"},           // the van's
      {6, true, false, false, false, "DriveCar DriveVan Jump"},  // both cars
      {7, true, false, false, false, "Jump"},                    // no car at all
      {15, true, false, false, false, "Jump"},                   // bedtime: no drive
      {16, true, true, false, false, "Jump"},
      {17, true, false, false, false, "DriveCar Jump"},  // the family car, not the van
      {20, true, false, false, false, "DriveCar Jump"},  // to school and home in the car
      {8, true, true, false, false, "DriveCar DriveVan Jump PartnerDrives"},
      {1, false, false, true, false, "ExitCar"},  // at the wheel: no DRIVE
      {2, false, false, false, true, "ExitVan"},
      {9, true, false, false, true, "Jump PartnerExits"},  // the partner at the wheel
      {9, false, true, false, true, "ExitVan"},            // the officer at the wheel
      {12, false, false, true, false, "ExitCar"},          // out of any car, whatever the level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " row " + c.want);
    Preferences::Instance().Level(c.level);
    // All four are set in each row because the scene is kept: a car left on from the row before
    // would change the result.
    gm->father->setActive(c.father);
    gm->father2->setActive(c.father2);
    gm->car->setActive(c.car);
    gm->car2->setActive(c.car2);
    frames(1);
    EXPECT_EQ(shown(), c.want);
  }
}

TEST_F(HandOvers, WithoutACarItsControlsStayHidden) {
  Preferences::Instance().Level(8);
  // In the table above level 8 can show three drive buttons; with both cars unset they must all
  // go, while Jump, which needs no car, stays.
  gm->car = nullptr;
  gm->car2 = nullptr;
  frames(1);
  EXPECT_EQ(shown(), "Jump");
}

}  // namespace
}  // namespace od::test
