// A scene that lacks what a task names: each step that cannot be done is one log line, and the
// task goes on with the rest of its steps and its checkpoint.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "LevelStage.h"
#include "game/flow/holders/Level1_script.h"
#include "game/flow/holders/dutyline5.h"
#include "game/flow/holders/level17.h"

namespace od::test {
namespace {

class IncompleteScene : public LevelStage {
 protected:
  std::deque<std::string> skipped() const {
    std::deque<std::string> out;
    for (const std::string& line : Log::history())
      if (line.find("step skipped") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(IncompleteScene, ChildrenWithoutTheirBehavioursOrObjectStillLetTheLevelGoOn) {
  stageLevel(18);
  auto* holder =
      level17::instance.get() ? level17::instance.get() : levelRoot->getComponent<level17>();
  holder->girl = make("BareGirl");  // none of the behaviours a wake switches on
  holder->boy = nullptr;
  reach(0);
  use(0);
  seconds(1.1);
  EXPECT_EQ(skipped(), (std::deque<std::string>{
                           "level 18 task 0: level17.girl has no EnemyAI; step skipped",
                           "level 18 task 0: level17.girl has no NavMeshAgent; step skipped",
                           "level 18 task 0: level17.girl has no HusbandIntoCar; step skipped",
                           "level 18 task 0: level17.girl has no BoxCollider; step skipped",
                           "level 18 task 0: level17.boy is empty; step skipped",
                           "level 18 task 0: level17.boy is empty; step skipped",
                           "level 18 task 0: level17.boy is empty; step skipped",
                           "level 18 task 0: level17.boy is empty; step skipped",
                       }));
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_TRUE(checkpoints[1]->activeSelf());
}

TEST_F(IncompleteScene, AnotherLevelsHolderNotPublishedSkipsOnlyItsStep) {
  stageLevel(7);
  reach(5);
  Level1_script::instance = nullptr;  // as if its object had never started
  gm->father->setActive(true);
  use(5);
  EXPECT_EQ(skipped(),
            (std::deque<std::string>{
                "level 7 task 5: Level1_script.instance is not published; step skipped"}));
  EXPECT_FALSE(gm->father->activeSelf());
}

TEST_F(IncompleteScene, AShortListOfItemsSkipsTheEntryItLacks) {
  stageLevel(5);
  levelRoot->getComponent<dutyline5>()->TaskObjects.resize(2);
  reach(3);
  use(3);
  seconds(1.1);
  EXPECT_EQ(
      skipped(),
      (std::deque<std::string>{"level 5 task 3: dutyline5.TaskObjects[2] is empty; step skipped"}));
  EXPECT_EQ(gm->TaskCounter, 4);
}

}  // namespace
}  // namespace od::test
