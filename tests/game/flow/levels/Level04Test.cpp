// Level 4: the escort check is armed when the real cash van replaces its dummy, three seconds
// after the instruction to follow it.
#include "game/flow/levels/Level04.h"

#include <gtest/gtest.h>

#include "LevelStage.h"

#include "game/world/DistanceCalculator.h"

namespace od::test {
namespace {

class Level4 : public LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    DistanceCalculator::CheckDistance = false;
    stageLevel(4);
  }
  void TearDown() override {
    DistanceCalculator::CheckDistance = false;  // it outlives scenes: leave it as found
    LevelStage::TearDown();
  }
  bool armed() const { return DistanceCalculator::CheckDistance; }
};

TEST_F(Level4, TheEscortStartsWithTheRealVanThreeSecondsAfterTheInstruction) {
  reach(1);
  use(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"Good Job follow Cash Van and maintain a good "
                                              "distance otherwise you will lose "});
  seconds(2.9);
  EXPECT_FALSE(armed());
  EXPECT_TRUE(on("cashcardummy"));
  EXPECT_FALSE(on("realcashcar"));
  seconds(0.2);
  EXPECT_TRUE(armed());
  EXPECT_FALSE(on("cashcardummy"));
  EXPECT_TRUE(on("realcashcar"));
}

TEST_F(Level4, GettingIntoTheCarAtTheStationDoesNotArmTheEscort) {
  reach(0);
  use(0, &GameManager::DriveCartwo);
  seconds(9);
  EXPECT_FALSE(armed());
  EXPECT_FALSE(gm->levelCompleted());  // the escort check ends this level, no task does
}

}  // namespace
}  // namespace od::test
