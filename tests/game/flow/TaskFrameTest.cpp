// The frame every run of the task script shares, whatever the level's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "game/flow/holders/dutyline5.h"
#include "game/flow/levels/LevelBlocks.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/MinimapMarker.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

std::vector<std::string> gEvents;  // what the test steps did, in order
float gWait = 0.f;                 // how long each task's steps wait

// Notes the task and the counter it saw, waits, notes the end.
Routine WaitingSteps(TaskRun<dutyline5>& run) {
  gEvents.push_back("start " + std::to_string(run.task) + " at " +
                    std::to_string(run.gm.TaskCounter));
  if (gWait > 0.f) co_await run.wait(gWait);
  gEvents.push_back("end " + std::to_string(run.task));
}

// An empty field, then a set one: the first is logged and skipped, the second done.
Routine PartlyAuthoredSteps(TaskRun<dutyline5>& run) {
  run.on(&dutyline5::wifemarket);
  run.on(&dutyline5::marketcarpark);
  co_return;
}

Routine CompletingSteps(TaskRun<dutyline5>& run) {
  run.complete();
  co_return;
}

// Level 5 with its holder: the first checkpoint (with a minimap marker) active, three more in
// the array, off; the game controller set up on the first frame.
class TaskFrame : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    Preferences::Instance().Level(5);
    gEvents.clear();
    gWait = 0.f;
    gm = make("GameManager")->addComponent<GameManager>();
    gm->pnGamePlay = make("GamePlay");
    gm->pnLevelComplete = make("LevelComplete");
    gm->pnLevelComplete->setActive(false);
    use(nullptr);
    holder = make("Level5")->addComponent<dutyline5>();
    first = checkpoint("First", true);
    holder->VF_checkpoint = first;
    for (const char* name : {"CP0", "CP1", "CP2"}) {
      GameObject* cp = checkpoint(name, false);
      holder->Level_Checkpoints.push_back(cp);
      next.push_back(cp);
    }
    frames(1);  // the holder publishes itself, the controller starts
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  GameObject* checkpoint(const char* name, bool on) {
    GameObject* cp = make(name);
    cp->addComponent<BoxCollider>()->isTrigger = true;
    cp->addComponent<MinimapMarker>();
    cp->setActive(on);
    return cp;
  }
  // Level 5's block with these steps (none: the level has none yet).
  void use(Routine (*steps)(TaskRun<dutyline5>&)) {
    blocks = LevelBlocks();
    blocks.add<dutyline5>(5, steps);
    gm->setLevelBlocks(blocks);
  }
  // The player stands in `cp` and presses the interact control.
  void interact(GameObject* cp) {
    gm->CurrentTrigger = cp;
    gm->CheckTaskManager();
  }
  std::vector<bool> nextOn() const {
    std::vector<bool> on;
    for (GameObject* cp : next) on.push_back(cp->activeSelf());
    return on;
  }

  LevelBlocks blocks;
  GameManager* gm = nullptr;
  dutyline5* holder = nullptr;
  GameObject* first = nullptr;
  std::vector<GameObject*> next;
};

TEST_F(TaskFrame, ALevelWithoutStepsAdvancesAndSwitchesTheUsedCheckpointOffAFrameLater) {
  interact(first);
  // All of it up to the next-frame wait ran inside the call.
  EXPECT_FALSE(first->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(first->getComponent<MinimapMarker>()->active);
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_EQ(nextOn(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(first->activeSelf());
  frames(1);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(next[0]->getComponent<MinimapMarker>()->active);  // only the used one's goes off

  interact(next[0]);
  frames(1);
  EXPECT_EQ(gm->TaskCounter, 2);
  EXPECT_EQ(nextOn(), (std::vector<bool>{false, true, false}));
}

TEST_F(TaskFrame, TheAdvanceTakesTheEntryTheCounterNamesIfItIsSet) {
  struct Case {
    const char* what;
    int counter;
    bool emptyEntry;  // entry 1 of the array left empty
    int wantCounter;
    std::vector<bool> wantOn;
  };
  const Case cases[] = {
      {"the entry is set", 1, false, 2, {false, true, false}},
      {"the entry is empty", 1, true, 1, {false, false, false}},
      {"the last entry", 2, false, 3, {false, false, true}},
      {"past the end", 3, false, 3, {false, false, false}},
      {"a broken counter", -1, false, -1, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (GameObject* cp : next) cp->setActive(false);
    holder->Level_Checkpoints.items[1] = c.emptyEntry ? nullptr : next[1];
    gm->TaskCounter = c.counter;
    interact(first);
    EXPECT_EQ(gm->TaskCounter, c.wantCounter);
    EXPECT_EQ(nextOn(), c.wantOn);
    frames(1);
  }
}

TEST_F(TaskFrame, AnEmptyEntryRepeatsTheTaskAtTheNextCheckpoint) {
  use(WaitingSteps);
  holder->Level_Checkpoints.items[1] = nullptr;
  gm->TaskCounter = 1;
  next[0]->setActive(true);
  interact(next[0]);
  frames(1);
  next[2]->setActive(true);  // some other checkpoint the scene switched on
  interact(next[2]);
  frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start 1 at 1", "end 1", "start 1 at 1", "end 1"}));
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_FALSE(next[0]->activeSelf());
  EXPECT_FALSE(next[2]->activeSelf());
}

TEST_F(TaskFrame, TheMarkerStepToleratesACheckpointWithoutMarkerAndNoCheckpoint) {
  GameObject::destroy(first->getComponent<MinimapMarker>());
  frames(1);
  interact(first);
  EXPECT_EQ(gm->TaskCounter, 1);
  frames(1);
  EXPECT_FALSE(first->activeSelf());

  // A run with nobody in a checkpoint (only the script itself can start one so).
  gm->CurrentTrigger = nullptr;
  gm->startCoroutine(gm->CheckTaskManager_CO());
  frames(2);
  EXPECT_EQ(gm->TaskCounter, 2);
}

TEST_F(TaskFrame, APauseDuringATasksWaitHoldsTheRun) {
  use(WaitingSteps);
  gWait = 2.f;
  interact(first);
  seconds(1.0);
  gm->btn_pause();
  seconds(10.0);  // real frames, no game time
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start 0 at 0"}));
  EXPECT_EQ(gm->TaskCounter, 0);
  EXPECT_TRUE(first->activeSelf());
  gm->btn_resume();
  seconds(0.9);
  EXPECT_EQ(gm->TaskCounter, 0);
  seconds(0.2);
  EXPECT_EQ(gEvents.back(), "end 0");
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_TRUE(next[0]->activeSelf());
  frames(1);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(TaskFrame, TwoRunsShareTheCounterAsTheyReachIt) {
  use(WaitingSteps);
  gWait = 1.f;
  interact(first);
  seconds(0.5);
  gm->CheckTaskManager();  // still standing in the first: the same task again
  seconds(0.6);            // the first run has advanced
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_EQ(nextOn(), (std::vector<bool>{true, false, false}));
  seconds(0.5);  // so has the second, from where the first left the counter
  EXPECT_EQ(gm->TaskCounter, 2);
  EXPECT_EQ(nextOn(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start 0 at 0", "start 0 at 0", "end 0", "end 0"}));

  // A run started after the advance performs the next task.
  gEvents.clear();
  interact(next[0]);
  seconds(0.5);
  interact(next[1]);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start 2 at 2", "start 2 at 2"}));
}

TEST_F(TaskFrame, TheLastStepSwitchesOffWhatTheTriggerNamesThen) {
  use(WaitingSteps);
  gWait = 1.f;
  interact(first);
  GameObject* elsewhere = checkpoint("Elsewhere", true);
  gm->CurrentTrigger = elsewhere;  // the player walked into another one meanwhile
  seconds(1.1);
  EXPECT_FALSE(elsewhere->activeSelf());
  EXPECT_TRUE(first->activeSelf());

  interact(next[0]);
  gm->CurrentTrigger = nullptr;  // and out of it again
  seconds(1.1);
  EXPECT_TRUE(next[0]->activeSelf());
}

TEST_F(TaskFrame, IncompleteSceneDataIsLoggedAndSkippedAndTheRunGoesOn) {
  // A field the steps name is empty: that step alone is skipped.
  use(PartlyAuthoredSteps);
  GameObject* carPark = make("MarketCarPark");
  carPark->setActive(false);
  holder->marketcarpark = carPark;
  interact(first);
  EXPECT_TRUE(Log::seen("level 5 task 0: dutyline5.wifemarket is empty; step skipped"));
  EXPECT_TRUE(carPark->activeSelf());
  EXPECT_EQ(gm->TaskCounter, 1);
  frames(1);

  // The level's holder was never published: no steps, no advance, but the checkpoint goes.
  GameObject::destroy(&holder->gameObject());
  frames(1);
  ASSERT_EQ(dutyline5::instance.get(), nullptr);
  next[0]->setActive(true);
  Log::clearHistory();
  interact(next[0]);
  frames(1);
  EXPECT_EQ(Log::history(),
            (std::deque<std::string>{
                "level 5 task 1: dutyline5.instance is not published; step skipped"}));
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_FALSE(next[0]->activeSelf());
}

TEST_F(TaskFrame, AHolderGoneDuringTheWaitSkipsOnlyTheAdvance) {
  use(WaitingSteps);
  gWait = 1.f;
  interact(first);
  GameObject::destroy(&holder->gameObject());
  seconds(1.1);
  EXPECT_EQ(gEvents.back(), "end 0");
  EXPECT_TRUE(Log::seen("level 5 task 0: dutyline5.instance is not published; step skipped"));
  EXPECT_EQ(gm->TaskCounter, 0);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(TaskFrame, ATaskThatCompletesTheLevelStillAdvances) {
  use(CompletingSteps);
  interact(first);
  EXPECT_TRUE(gm->levelCompleted());
  EXPECT_TRUE(gm->pnLevelComplete->activeSelf());
  EXPECT_EQ(gm->TaskCounter, 1);
  frames(1);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(TaskFrame, OnlyTheStoredLevelsBlockRuns) {
  use(WaitingSteps);
  for (int level : {4, 0, 21}) {
    SCOPED_TRACE(level);
    Preferences::Instance().Level(level);
    first->setActive(true);
    interact(first);
    frames(1);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(gm->TaskCounter, 0);
    EXPECT_FALSE(first->activeSelf());
  }
}

}  // namespace
}  // namespace od::test
