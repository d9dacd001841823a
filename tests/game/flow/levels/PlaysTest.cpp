// The animation states the tasks play, each on its own animator: the officer's (PlayerAnim), the
// brother's (PlayerAni2), the partner's (PlayerAnim3) or a character's own.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LevelStage.h"
#include "platform/physics/Rigidbody.h"

namespace od::test {
namespace {

// One expectation: the states that must be playing at a given moment of a task. An officer,
// brother or partner animator left out of the list is expected to be still in "Stand".
struct Play {
  int level;
  int task;
  // Animator ("PlayerAnim", "PlayerAni2", "PlayerAnim3" or a character's field) and state.
  std::vector<std::pair<std::string, std::string>> states;
  double after = 0;  // seconds into the task
};
// GoogleTest finds this by overload and uses it to print a failing case in words.
void PrintTo(const Play& p, std::ostream* os) {
  *os << "level " << p.level << " task " << p.task << " at " << p.after << " s";
}

// Each row runs on a freshly staged level. Level 7 task 2 has two rows because its state changes
// during the task: "female_greet 0" at the start, "letsGo" by 1.1 s.
const Play kPlays[] = {
    {5, 3, {{"PlayerAnim", "GrabItem"}}},
    {5, 4, {{"PlayerAnim", "DropItem"}}},
    {5, 5, {{"PlayerAnim", "GrabItem"}}},
    {5, 6, {{"PlayerAnim", "DropItem"}}},
    {6, 0, {{"PlayerAnim", "PistolReadyTransition"}, {"thief", "CratePushIdle"}}},
    {7, 0, {{"PlayerAni2", "PickupBox"}}},
    {7, 1, {{"PlayerAni2", "DropItem"}}},
    {7, 2, {{"PlayerAni2", "female_greet 0"}}},
    {7, 2, {{"PlayerAni2", "letsGo"}}, 1.1},
    {8, 3, {{"PlayerAnim", "salute"}}},
    {8, 4, {{"PlayerAnim3", "BenchSittingIdle"}}},
    {9,
     2,
     {{"PlayerAnim", "PistolReadyTransition"},
      {"thief", "CratePushIdle"},
      {"thief2", "CratePushIdle"}}},
    {9, 4, {{"PlayerAnim3", "BenchSittingIdle"}}},
    {11, 2, {{"PlayerAnim", "Pointing"}}},
    {12, 0, {{"PlayerAnim", "salute"}}},
    {12, 1, {{"PlayerAnim", "BenchSittingIdle"}}},
    {16, 0, {{"PlayerAnim", "PickupBox"}}},
    {16, 1, {{"PlayerAnim", "Watering"}}},
    {16, 2, {{"PlayerAnim", "PickupBox"}}},
    {16, 3, {{"PlayerAnim", "Watering"}}},
    {16, 4, {{"PlayerAnim", "PickupBox"}}},
    {16, 5, {{"PlayerAnim", "Watering"}}},
    {18, 0, {{"PlayerAnim", "LetsGo"}}},
    {19, 0, {{"PlayerAnim", "LetsGo"}}},
    {20, 1, {}},  // the children are woken without a word from the officer
};

class Plays : public LevelStage, public ::testing::WithParamInterface<Play> {
 protected:
  // Any other name is looked up among the staged objects, where at() throws if it is unknown; the
  // object also needs an animator, as stageLevel gives "thief".
  Animator* animator(const std::string& name) const {
    if (name == "PlayerAnim") return gm->PlayerAnim;
    if (name == "PlayerAni2") return gm->PlayerAni2;
    if (name == "PlayerAnim3") return gm->PlayerAnim3;
    return objects.at(name)->getComponent<Animator>();
  }
};

TEST_P(Plays, TheStatesPlayOnTheirAnimatorsAndNoOther) {
  const Play& p = GetParam();
  stageLevel(p.level);
  reach(p.task);
  // The tasks played by reach() may leave other states behind, so all three go back to "Stand" and
  // whatever differs later comes from the task under test.
  for (const char* name : {"PlayerAnim", "PlayerAni2", "PlayerAnim3"})
    animator(name)->play("Stand");
  frames(1);
  use(p.task);
  seconds(p.after);
  // Starts from "nobody moved" and lets the row overwrite it. For level 6 task 0, PlayerAnim
  // becomes "PistolReadyTransition", "thief" is added with "CratePushIdle", and the other two stay
  // at "Stand", so a state played on the wrong animator fails.
  std::map<std::string, std::string> want{
      {"PlayerAnim", "Stand"}, {"PlayerAni2", "Stand"}, {"PlayerAnim3", "Stand"}};
  for (const auto& [name, state] : p.states) want[name] = state;
  for (const auto& [name, state] : want)
    EXPECT_EQ(animator(name)->currentStateName(), state) << name;
}

// Test names must be unique, hence the suffix: level 7 task 2 gives Level7Task2 and
// Level7Task2Later. A second delayed row for one task would clash.
INSTANTIATE_TEST_SUITE_P(Tasks, Plays, ::testing::ValuesIn(kPlays), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task) +
         (info.param.after > 0 ? "Later" : "");
});

class Level6 : public LevelStage {};

TEST_F(Level6, TheThiefDropsTheBagWhenTheOfficerDrawsHisPistol) {
  stageLevel(6);
  reach(0);
  // stageLevel(6) turned this body's gravity off, so finding it on after the task shows the bag
  // was let go. No time passes between use() and the checks.
  auto* bag = objects.at("bag")->getComponent<Rigidbody>();
  use(0);
  EXPECT_TRUE(bag->useGravity);
  EXPECT_FALSE(checkpoints[0]->activeSelf());  // at once, not a frame later
  EXPECT_FALSE(on("realpolicecar"));           // a second later
}

}  // namespace
}  // namespace od::test
