#pragma once
#include "platform/core/Component.h"

namespace od {

// Turns the one play scene into the current level: switches on that level's root object and,
// when asked, puts the player at the level's start. The length of `Levels` is the number of
// levels the game has; the game controller reads it from here.
class LevelManager final : public Component {
  OD_COMPONENT(LevelManager)
 public:
  RefList<GameObject> Levels;  // entry n - 1 is the root of level n
  Ref<GameObject> Player;
  bool respawnPlayer = false;
  RefList<GameObject> playerSpawns;  // entry n - 1 is the start of level n

 private:
  int curLevel = 0;

 public:
  // Designers' shortcut: play testLevelNum (and store it as the current level) whatever the
  // stored progress says.
  bool testLevel = false;
  int testLevelNum = 1;

  int currentLevel() const { return curLevel; }

  void start() override;
  void reflect(Reflector& r) override {
    r.field("Levels", Levels);
    r.field("Player", Player);
    r.field("respawnPlayer", respawnPlayer);
    r.field("playerSpawns", playerSpawns);
    r.field("testLevel", testLevel);
    r.field("testLevelNum", testLevelNum);
  }
};

}  // namespace od
