/*
 * These tests check how a yard job borrows the stored level, holds play behind its briefing, and
 * leads on to other scenes through its buttons, together with the jobs list in the yard. A scene
 * change is only requested by loadScene or a button and shows after the next frame, which is why
 * frames(1) comes before each check of the scene name. Two things outlive a scene: the Preferences
 * instance and the static openOnArrival flag, which carries "open the list" from a job to the
 * yard.
 */
#include "game/detectors/YardJob.h"

#include <gtest/gtest.h>

#include "game/detectors/YardJobsMenu.h"
#include "game/flow/Preferences.h"
#include "support/EngineFixture.h"

namespace od {
namespace {

// A job's set-up in a scene of its own, with empty scenes to go to.
class YardJobTest : public test::EngineFixture {
 protected:
  // The pending load is carried out at once, so that scene already points to JobA when a test
  // begins to add objects.
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    emptyScenes({"Yard", "JobA", "JobB"});
    engine->scenes().loadScene("JobA");
    engine->scenes().performPendingLoad();
    scene = engine->scenes().activeScene();
  }
  // openOnArrival is static, so a test that sets it and stops early would otherwise open the list
  // in the next one.
  void TearDown() override {
    YardJobsMenu::openOnArrival = false;
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  YardJob* job(int level, const char* next = "") {
    briefing = make("Briefing");
    briefing->setActive(false);
    // Its fields set before it wakes, as a scene file sets them.
    GameObject* go = make("YardJob");
    go->setActive(false);
    auto* j = go->addComponent<YardJob>();
    j->level = level;
    j->nextJob = next;
    j->briefing = briefing;
    go->setActive(true);
    return j;
  }
  GameObject* briefing = nullptr;
};

// The level goes from 7 to 3 and back to 7, the last step when the job's scene is left. Instance
// and store are both checked, since they could drift apart.
TEST_F(YardJobTest, TheJobsLevelIsStoredWhileItRunsAndThePlayersOwnComesBackAfter) {
  Preferences::Instance().Level(7);
  job(3);
  frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 3);
  EXPECT_EQ(engine->store().getInt("level", 0), 3);
  engine->scenes().loadScene("Yard");
  frames(1);
  EXPECT_EQ(sceneName(), "Yard");
  EXPECT_EQ(Preferences::Instance().Level(), 7);
  EXPECT_EQ(engine->store().getInt("level", 0), 7);
}

TEST_F(YardJobTest, AJobWithoutALevelLeavesTheStoreAlone) {
  Preferences::Instance().Level(7);
  job(0);
  frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 7);
  engine->scenes().loadScene("Yard");
  frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 7);
}

TEST_F(YardJobTest, TheBriefingHoldsPlayUntilStart) {
  YardJob* j = job(0);
  frames(1);
  EXPECT_TRUE(briefing->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
  j->btnStart();
  EXPECT_FALSE(briefing->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  j->btnBriefing();
  EXPECT_TRUE(briefing->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
}

// Replay, the next job or the yard: each sets play going again, as a game over holds it.
TEST_F(YardJobTest, ThePanelsButtonsLeadOnWithPlayGoing) {
  struct Case {
    const char* button;
    const char* next;
    const char* lands;
  };
  for (const Case& c : {Case{"btnReplay", "JobB", "JobA"}, Case{"btnNext", "JobB", "JobB"},
                        Case{"btnNext", "", "Yard"}, Case{"btnYard", "JobB", "Yard"}}) {
    SCOPED_TRACE(std::string(c.button) + " to " + c.lands);
    engine->scenes().loadScene("JobA");
    frames(1);
    // The round before ended in another scene, so the pointer is taken afresh; the new job has to
    // be built in the JobA just loaded.
    scene = engine->scenes().activeScene();
    YardJob* j = job(0, c.next);
    frames(1);
    engine->time().setTimeScale(0.f);
    ASSERT_TRUE(j->callMethod(c.button));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
    frames(1);
    EXPECT_EQ(sceneName(), c.lands);
  }
}

TEST_F(YardJobTest, BackFromAJobTheYardOpensItsJobsList) {
  YardJob* j = job(0);
  frames(1);
  j->btnYard();
  frames(1);
  ASSERT_EQ(sceneName(), "Yard");
  // List and menu belong in the yard, so scene must follow the load before they are made. The list
  // starts inactive, which leaves the menu as the one that opens it.
  scene = engine->scenes().activeScene();
  GameObject* list = make("JobList");
  list->setActive(false);
  auto* menu = make("Menu")->addComponent<YardJobsMenu>();
  menu->panel = list;
  frames(1);
  EXPECT_TRUE(list->activeSelf());
  EXPECT_FALSE(YardJobsMenu::openOnArrival);  // a later visit starts with it closed
}

TEST_F(YardJobTest, TheJobsListOpensTheJobsInItsOrderAndRefusesOthers) {
  GameObject* list = make("JobList");
  auto* menu = make("Menu")->addComponent<YardJobsMenu>();
  menu->panel = list;
  menu->jobs = {"JobA", "JobB"};
  frames(1);
  EXPECT_TRUE(list->activeSelf());
  menu->Toggle();
  EXPECT_FALSE(list->activeSelf());
  // With two jobs the valid positions are 0 and 1, so -1 and 2 lie just outside on either side.
  // The scene must still be JobA after each refusal.
  for (int wrong : {-1, 2}) {
    menu->Open(wrong);
    frames(1);
    EXPECT_EQ(sceneName(), "JobA") << wrong;
  }
  EXPECT_TRUE(Log::seen("Yard jobs: no job 2"));
  menu->Open(1);
  frames(1);
  EXPECT_EQ(sceneName(), "JobB");
}

}  // namespace
}  // namespace od
