// The levels that open on a cutscene: the checkpoint goes at once, the player's controls are off
// while the cutscene plays, and both come back when it ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelStage.h"

namespace od::test {
namespace {

struct Opening {
  int level;
  std::vector<std::string> shownAtOnce;
  std::vector<std::string> shownAfter;  // when the cutscene is over
};
void PrintTo(const Opening& o, std::ostream* os) {
  *os << "level " << o.level;
}

const Opening kOpenings[] = {
    {2,
     {"hey officer here is picture of car go and crash this car"},
     {"Go To parking and pick your car"}},
    {14, {"Someone Put the bomb in market go diffuse it"}, {}},
    {15, {"Good Job after dinner Go to you bedrrom for sleeping"}, {}},
};

class Openings : public LevelStage, public ::testing::WithParamInterface<Opening> {};

TEST_P(Openings, TheCutsceneHoldsTheControlsForSevenSeconds) {
  const Opening& o = GetParam();
  stageLevel(o.level);
  reach(0);
  use(0);
  EXPECT_FALSE(checkpoints[0]->activeSelf());  // at once, not a frame later
  EXPECT_FALSE(on("plocctrl"));
  EXPECT_TRUE(on("cutscene"));
  EXPECT_EQ(shown(), o.shownAtOnce);
  seconds(6.9);
  EXPECT_FALSE(on("plocctrl"));
  EXPECT_TRUE(on("cutscene"));
  EXPECT_FALSE(checkpoints[1]->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(on("plocctrl"));
  EXPECT_FALSE(on("cutscene"));
  EXPECT_EQ(shown(), o.shownAfter);
  EXPECT_TRUE(checkpoints[1]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, Openings, ::testing::ValuesIn(kOpenings), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
}  // namespace od::test
