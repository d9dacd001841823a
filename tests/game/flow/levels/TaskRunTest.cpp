/*
 * Checks how TaskRun carries out a task's single steps: each names its target by a member pointer,
 * which is looked up in a published holder or in the GameManager and then acted on. The fixture
 * leaves most fields unset, so the first test can provoke the different kinds of missing target
 * and compare the one line logged for each. The second test supplies the objects and watches the
 * steps switch them, turn to a newer holder and place the father.
 */
#include "game/flow/levels/TaskRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/Preferences.h"
#include "game/flow/holders/dutyline5.h"
#include "game/flow/holders/dutyline6.h"
#include "game/flow/holders/dutylinelevel3.h"
#include "game/flow/holders/homeline7.h"
#include "game/flow/holders/homeline9.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A game controller with nothing set, and the holders of levels 1, 3, 5 and 6, published with
// only a few fields set.
class TaskRuns : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Preferences is a shared instance that outlives a test, so it is dropped before and after
    // each one to keep values from carrying over.
    Preferences::DropInstance();
    gm = make("GameManager")->addComponent<GameManager>();
    GameObject* holders = make("Holders");
    level1 = holders->addComponent<homeline9>();
    level1->spawnpoint = make("Spawn");
    holders->addComponent<dutylinelevel3>()->dutyofficer = make("DutyOfficer");
    level5 = holders->addComponent<dutyline5>();
    // With a single item, index 0 can be switched while index 2 lies past the end, which the table
    // below expects to be reported as empty.
    level5->TaskObjects.push_back(make("Item0"));
    auto* level6 = holders->addComponent<dutyline6>();
    level6->thief = make("Thief");
    level6->bag = make("Bag");
    // Holders publish themselves when they start, so a frame has to run before a step can find
    // them.
    frames(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  GameManager* gm = nullptr;
  homeline9* level1 = nullptr;
  dutyline5* level5 = nullptr;
};

// The level and task in a line are the numbers given to TaskRun, not those of the holder. The
// homeline7 case runs as TaskRun<homeline9> with 7 and 2 and is reported as level 7 task 2, which
// also shows that a step may name a field of another holder class.
TEST_F(TaskRuns, AStepItCannotDoIsOneLineNamingLevelTaskAndField) {
  struct Case {
    std::function<void(GameManager&)> step;
    const char* line;
  };
  const Case cases[] = {
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 1, 0).on(&homeline9::cutscene); },
       "level 1 task 0: homeline9.cutscene is empty; step skipped"},
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 1, 0).off(&GameManager::CurrentTrigger); },
       "level 1 task 0: GameManager.CurrentTrigger is empty; step skipped"},
      {[](GameManager& gm) { TaskRun<dutyline5>(gm, 5, 3).on(&dutyline5::TaskObjects, 2); },
       "level 5 task 3: dutyline5.TaskObjects[2] is empty; step skipped"},
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 7, 2).on(&homeline7::bro1); },
       "level 7 task 2: homeline7.instance is not published; step skipped"},
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 1, 4).show("Good To your seat Now", 7); },
       "level 1 task 4: GameManager.runtimeinstruction is empty; step skipped"},
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 1, 1).play("LetsGo"); },
       "level 1 task 1: GameManager.PlayerAnim is empty; step skipped"},
      {[](GameManager& gm) { TaskRun<homeline9>(gm, 1, 4).putAt(&homeline9::spawnpoint); },
       "level 1 task 4: GameManager.father is empty; step skipped"},
      {[](GameManager& gm) {
         // The thief is set but has no components added, so the line names the missing Animator
         // instead of an empty field.
         TaskRun<dutyline6>(gm, 6, 0).play(&dutyline6::thief, "CratePushIdle");
       },
       "level 6 task 0: dutyline6.thief has no Animator; step skipped"},
      {[](GameManager& gm) { TaskRun<dutyline6>(gm, 6, 0).component<Rigidbody>(&dutyline6::bag); },
       "level 6 task 0: dutyline6.bag has no Rigidbody; step skipped"},
      {[](GameManager& gm) {
         TaskRun<dutylinelevel3>(gm, 3, 0).enable(&dutylinelevel3::dutyofficer, "EnemyAI");
       },
       "level 3 task 0: dutylinelevel3.dutyofficer has no EnemyAI; step skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clearing before each case makes the comparison with a one-element deque mean exactly one
    // line, with nothing left from SetUp or the case before.
    Log::clearHistory();
    c.step(*gm);
    EXPECT_EQ(Log::history(), (std::deque<std::string>{c.line}));
  }
}

TEST_F(TaskRuns, StepsReachTheirObjectsThroughThePublishedHolders) {
  TaskRun<dutyline5> run(*gm, 5, 3);
  GameObject* item = level5->TaskObjects[0];
  run.off(&dutyline5::TaskObjects, 0);
  EXPECT_FALSE(item->activeSelf());
  run.on(&dutyline5::TaskObjects, 0);
  EXPECT_TRUE(item->activeSelf());

  // Another holder of the class starting later is the one steps use from then on.
  auto* later = make("Later")->addComponent<dutyline5>();
  // The first dutyline5 has no wifemarket, so the step below can succeed only through the later
  // holder. The run was made before that holder existed, so the lookup has to happen at the step
  // and not at construction.
  later->wifemarket = make("WifeAtTheMarket");
  later->wifemarket->setActive(false);
  frames(1);
  EXPECT_EQ(run.holder(), later);
  run.on(&dutyline5::wifemarket);
  EXPECT_TRUE(later->wifemarket->activeSelf());

  // The father put at a marker keeps his own height.
  gm->father = make("Father");
  // Height 0.4 against the marker's 2 tells the two apart: x and z come from the marker, giving
  // (3, 0.4, -4).
  gm->father->transform().setPosition({0.f, 0.4f, 0.f});
  level1->spawnpoint->transform().setPosition({3.f, 2.f, -4.f});
  TaskRun<homeline9>(*gm, 1, 4).putAt(&homeline9::spawnpoint);
  EXPECT_EQ(gm->father->transform().position(), glm::vec3(3.f, 0.4f, -4.f));
}

}  // namespace
}  // namespace od::test
