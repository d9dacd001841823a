// What the officer (or in level 7 the brother) carries: Carrying switches his walk. Picked up
// once the pick-up is over; put down as the drop begins.
#include <gtest/gtest.h>

#include <ostream>

#include "LevelStage.h"

namespace od::test {
namespace {

struct Carry {
  int level;
  int task;
  bool during;  // half a second into the task
  bool after;   // once its waits are over
};
void PrintTo(const Carry& c, std::ostream* os) {
  *os << "level " << c.level << " task " << c.task;
}

const Carry kCarries[] = {
    {7, 0, true, true},                           // the chair: picked up at once
    {7, 1, false, false},                         // and put down
    {16, 0, false, true},                         // the chair, after the pick-up
    {16, 1, false, false},                        // set down
    {16, 2, false, true},                         // the first lamp
    {16, 3, false, false}, {16, 4, false, true},  // the second lamp
    {16, 5, false, false},
};

class Carrying : public LevelStage, public ::testing::WithParamInterface<Carry> {};

TEST_P(Carrying, TheTaskTakesUpOrPutsDownTheLoadAtItsStep) {
  const Carry& c = GetParam();
  stageLevel(c.level);
  reach(c.task);
  gm->Carrying = !c.after;  // the other way round before the task
  use(c.task);
  seconds(0.5);
  EXPECT_EQ(gm->Carrying, c.during);
  seconds(1);
  EXPECT_EQ(gm->Carrying, c.after);
}

INSTANTIATE_TEST_SUITE_P(Tasks, Carrying, ::testing::ValuesIn(kCarries), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task);
});

}  // namespace
}  // namespace od::test
