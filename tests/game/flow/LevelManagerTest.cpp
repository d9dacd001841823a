/*
 * Checks how LevelManager sets up a level when it starts: it takes the stored level, or a valid
 * test level that it then stores, switches on that level's root and, if asked, moves the player to
 * the matching start marker. The build step makes the roots, markers and player and wakes the
 * manager. A test then sets its flags and runs one frame, and that order matters because the flags
 * are read at the start.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A level set-up with `levels` switched-off roots and a start marker for each, a player
// standing somewhere else, and stored progress at `stored`.
class LevelSetUp : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  // Roots and markers are counted apart so that a level can have one without the other.
  void build(int levels, int spawns, int stored) {
    Preferences::Instance().Level(stored);
    player = make("Player");
    player->transform().setPosition({-1.f, 0.f, -1.f});
    GameObject* go = make("LevelManager");
    go->setActive(false);  // set the fields before it wakes, as a scene file does
    lm = go->addComponent<LevelManager>();
    for (int i = 1; i <= levels; ++i) {
      GameObject* root = make("Level" + std::to_string(i));
      root->setActive(false);
      lm->Levels.push_back(root);
    }
    for (int i = 1; i <= spawns; ++i) {
      GameObject* spawn = make("Spawn" + std::to_string(i));
      // Each marker has a place and turn of its own: number 3 stands at x = 30, turned by 60, so a
      // wrong index shows in both.
      spawn->transform().setPosition({i * 10.f, 1.f, 0.f});
      spawn->transform().setRotation(Math::euler(0.f, i * 20.f, 0.f));
      lm->playerSpawns.push_back(spawn);
    }
    lm->Player = player;
    // This wakes the manager but doesn't start it, so the flags a test sets after build() still
    // count.
    go->setActive(true);
  }
  std::vector<bool> rootsOn() const {
    std::vector<bool> on;
    for (const auto& root : lm->Levels) on.push_back(root->activeSelf());
    return on;
  }
  GameObject* player = nullptr;
  LevelManager* lm = nullptr;
};

TEST_F(LevelSetUp, SwitchesOnTheStoredLevelAndPutsThePlayerAtItsStart) {
  build(4, 4, 3);
  lm->respawnPlayer = true;
  frames(1);
  EXPECT_EQ(lm->currentLevel(), 3);
  EXPECT_EQ(rootsOn(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(player->transform().position(), glm::vec3(30.f, 1.f, 0.f));
  EXPECT_NEAR(Math::angle(player->transform().rotation(), Math::euler(0.f, 60.f, 0.f)), 0.f, 0.05f);
  EXPECT_EQ(Log::history().back(), "level 3");
}

TEST_F(LevelSetUp, WithoutRespawnThePlayerStaysWhereTheSceneHasIt) {
  build(4, 4, 2);
  frames(1);
  EXPECT_EQ(player->transform().position(), glm::vec3(-1.f, 0.f, -1.f));
  EXPECT_EQ(rootsOn(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(LevelSetUp, TestModePlaysAndStoresItsLevel) {
  build(6, 6, 2);
  lm->testLevel = true;
  lm->testLevelNum = 4;
  frames(1);
  EXPECT_EQ(lm->currentLevel(), 4);
  EXPECT_EQ(Preferences::Instance().Level(), 4);
  // Read from the store itself, to show that the level was written there and not just held by
  // Preferences.
  EXPECT_EQ(Env::store().getInt("level", 0), 4);
  EXPECT_EQ(rootsOn(), (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(Log::history().back(), "level 4");
}

TEST_F(LevelSetUp, TestLevelThatIsNoLevelIsRefusedAndNotStored) {
  // Zero, a negative number, and 7, which is one past the six roots built below.
  for (int bad : {0, -2, 7}) {
    SCOPED_TRACE(bad);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
    // Stores level 2 again for each bad value, so the checks below can't pass on a level left by
    // the round before.
    build(6, 6, 2);
    lm->testLevel = true;
    lm->testLevelNum = bad;
    frames(1);
    EXPECT_EQ(lm->currentLevel(), 2);
    EXPECT_EQ(Preferences::Instance().Level(), 2);
    EXPECT_TRUE(Log::seen("LevelManager: test level " + std::to_string(bad) + " is not a level"));
  }
}

TEST_F(LevelSetUp, MissingEntriesSkipOnlyTheirStep) {
  build(2, 1, 2);  // level 2 has a root but no start marker
  lm->respawnPlayer = true;
  frames(1);
  EXPECT_EQ(player->transform().position(), glm::vec3(-1.f, 0.f, -1.f));
  // The missing marker skips the move alone; the level's root is still switched on.
  EXPECT_EQ(rootsOn(), (std::vector<bool>{false, true}));

  scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
  // Levels count from 1, so level 5 uses the fifth marker, at x = 50, while the two roots end at
  // level 2.
  build(2, 5, 5);  // level 5: a start marker but no root
  lm->respawnPlayer = true;
  frames(1);
  EXPECT_EQ(player->transform().position(), glm::vec3(50.f, 1.f, 0.f));
  EXPECT_EQ(rootsOn(), (std::vector<bool>{false, false}));
  EXPECT_EQ(Log::history().back(), "level 5");
}

}  // namespace
}  // namespace od::test
