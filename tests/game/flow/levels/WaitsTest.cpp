// The waits of the tasks: what follows a wait happens that many seconds of play after the task
// began, and a pause in the middle holds it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LevelStage.h"

namespace od::test {
namespace {

struct Wait {
  int level;
  int task;
  double seconds;
  // What changes when the wait is over: an object switching, "complete", "advance" (the next
  // checkpoint comes on) or "woken" (a character's behaviour is switched on).
  const char* after;
  // An object that has already switched when the wait begins, if the task names one.
  const char* atOnce = nullptr;
};
void PrintTo(const Wait& w, std::ostream* os) {
  *os << "level " << w.level << " task " << w.task << ": " << w.after;
}

const Wait kWaits[] = {
    {2, 0, 7, "cutscene"},
    {4, 1, 3, "realcashcar"},
    {5, 3, 1, "TaskObjects[2]"},
    {5, 4, 1, "DummyFood1"},
    {5, 5, 1, "TaskObjects[4]"},
    {5, 6, 1, "complete"},
    {6, 0, 1, "realpolicecar"},
    {7, 0, 1, "advance", "handchair"},
    {7, 1, 1, "complete", "roomchair"},
    {7, 2, 1, "woken"},
    {8, 3, 1, "complete"},
    {9, 2, 3, "complete"},
    {11, 2, 5, "complete"},
    {12, 0, 3, "advance"},
    {12, 1, 3, "complete", "policebosschair"},
    {14, 0, 7, "cutscene"},
    {14, 3, 2, "complete", "bombdiffuse"},
    {15, 0, 7, "cutscene"},
    {15, 1, 3, "complete", "sleepingofficer"},
    {16, 0, 1, "chairinhand"},
    {16, 1, 1, "chairdrop"},
    {16, 2, 1, "lampinhand"},
    {16, 3, 1, "lampdrop1"},
    {16, 4, 1, "lampinhand"},
    {16, 5, 1, "complete"},
    {17, 0, 1, "gragecar"},
    {18, 0, 1, "woken"},
    {18, 1, 1, "gragecar"},
    {18, 2, 2, "complete", "schoolkids"},
    {19, 0, 1, "woken"},
    {19, 1, 1, "gragecar"},
    {19, 2, 2, "complete", "schoolkids"},
    {20, 0, 1, "gragecar"},
};

class Waits : public LevelStage, public ::testing::WithParamInterface<Wait> {
 protected:
  bool probe() const {
    const std::string what = GetParam().after;
    if (what == "complete") return gm->levelCompleted();
    if (what == "advance") return checkpoints.at(GetParam().task + 1)->activeSelf();
    if (what == "woken") return !gWoken.empty();
    return on(what);
  }
};

TEST_P(Waits, WhatFollowsAWaitComesThatLongAfterAndAPauseHoldsIt) {
  const Wait& w = GetParam();
  stageLevel(w.level);
  reach(w.task);
  bool wasOn = w.atOnce ? on(w.atOnce) : false;
  use(w.task);
  const bool before = probe();
  if (w.atOnce) {
    EXPECT_NE(on(w.atOnce), wasOn) << w.atOnce << " at once";
  }

  seconds(w.seconds / 2);
  gm->btn_pause();
  seconds(w.seconds + 5);  // frames go on, play stands still
  EXPECT_EQ(probe(), before) << "during the pause";
  gm->btn_resume();
  seconds(w.seconds / 2 - 0.1);
  EXPECT_EQ(probe(), before) << "just before the end of the wait";
  seconds(0.2);
  EXPECT_NE(probe(), before) << "just after the end of the wait";
}

INSTANTIATE_TEST_SUITE_P(Tasks, Waits, ::testing::ValuesIn(kWaits), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task);
});

}  // namespace
}  // namespace od::test
