/*
 * Builds a small level grid by hand, lets one frame start LevelSelection, and checks which buttons
 * it enabled, what each padlock shows and what a click stores and loads. The order is what makes
 * the tests work: the store is filled before the menu starts, build() makes the scene, and a test
 * then changes sprites, names or flags before frames(1) starts the component. After that the tests
 * click buttons or call the handlers directly and follow scene changes by name. The last test
 * leaves the built grid aside and reads the real scene file, checking its wiring without running a
 * frame.
 */
#include "game/menus/LevelSelection.h"

#include <string>
#include <vector>

#include "game/menus/MenuFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace od::test {
namespace {

constexpr int kButtons = 5;
const Sprite kLock{"ui/padlock.png"};
const Sprite kAuthored{"ui/authored.png"};  // what the scene drew on each lock

// The number is the zero-based index, not the level: ownLock(3) is "ui/lock3.png" and belongs to
// level 4.
Sprite ownLock(int j) {
  return Sprite{"ui/lock" + std::to_string(j) + ".png"};
}

// A grid of kButtons level buttons, each with its "lock" child and a click bound to
// btnSelectLevel(j + 1), like the real scene.
class LevelSelectionTest : public MenuFixture {
 protected:
  // Each pass appends in the same order, so levels[j], multipleLockSprite[j] and the click
  // argument j + 1 all mean one level. Nothing has started when it returns, so a test can still
  // alter any part before its first frame.
  void build() {
    newScene("LevelSelection");
    root = make("LevelSelection");
    selection = root->addComponent<LevelSelection>();
    selection->lockSprite = kLock;
    for (int j = 0; j < kButtons; ++j) selection->multipleLockSprite.push_back(ownLock(j));
    for (int j = 0; j < kButtons; ++j) {
      GameObject* b = make("Level" + std::to_string(j + 1), root);
      Button* button = b->addComponent<Button>();
      button->onClick.calls.push_back({root, "LevelSelection", "btnSelectLevel", j + 1});
      make("lock", b)->addComponent<Image>()->sprite = kAuthored;
      selection->levels.push_back(button);
    }
  }
  Button& button(int j) { return *selection->levels[j]; }
  // Takes the first child by position, not by name, so it still reaches the original padlock after
  // a test has renamed it.
  GameObject& lock(int j) { return button(j).transform().getChild(0)->gameObject(); }
  Image& lockImage(int j) { return *lock(j).getComponent<Image>(); }

  GameObject* root = nullptr;
  LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, UnlockedLevelsTakeClicksAndLockedOnesShowTheirPadlock) {
  struct Case {
    const char* name;
    int levelUnlock;  // 0: fresh store
    bool multipleLocks;
  };
  const Case cases[] = {
      {"fresh store", 0, false},
      {"three unlocked", 3, false},
      {"all unlocked", kButtons, false},
      {"more unlocked than buttons", kButtons + 4, false},
      {"own pictures, fresh store", 0, true},
      {"own pictures, two unlocked", 2, true},
      {"own pictures, all unlocked", kButtons, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the singleton and the store are reset here to keep the last
    // row's unlock count out of this one. build() then replaces the scene and the pointers.
    Preferences::DropInstance();
    Env::store().deleteAll();
    // A zero leaves the key absent instead of storing 0, which is what a first run looks like.
    if (c.levelUnlock) Env::store().setInt("levelUnlock", c.levelUnlock);
    // Stopped beforehand so that the check for 1 below proves the menu restarts the clock.
    Env::time().setTimeScale(0.f);
    build();
    selection->multipleLocks = c.multipleLocks;
    frames(1);

    EXPECT_FLOAT_EQ(Env::time().timeScale(), 1.f);
    // With nothing stored, level 1 alone is open. A count above the grid, 9 for five buttons,
    // opens all five because every j from 0 to 4 is below it.
    const int unlocked = c.levelUnlock ? c.levelUnlock : 1;
    for (int j = 0; j < kButtons; ++j) {
      SCOPED_TRACE("level " + std::to_string(j + 1));
      const bool open = j < unlocked;
      EXPECT_EQ(button(j).enabled(), open);
      EXPECT_EQ(lock(j).activeSelf(), !open);
      // An open level keeps the authored picture, since its lock is hidden and not redrawn. With
      // own pictures and two unlocked, j = 2 is the first locked one and must show "ui/lock2.png".
      const Sprite want = open ? kAuthored : c.multipleLocks ? ownLock(j) : kLock;
      EXPECT_EQ(lockImage(j).sprite, want);
    }
    // A complete grid must produce no report, even when the unlock count exceeds the number of
    // buttons.
    EXPECT_FALSE(Log::seen("LevelSelection:"));
  }
}

TEST_F(LevelSelectionTest, LockedButtonIgnoresClicks) {
  // LoadingScene has to be loadable here, or a click that wrongly got through could not show up as
  // a scene change.
  emptyScenes({"LevelSelection", "LoadingScene"});
  build();
  frames(1);
  EXPECT_FALSE(button(1).click());
  // A chosen level opens its scene a frame after the click, so the wait gives a wrong load time to
  // happen before the name is checked.
  frames(2);
  EXPECT_FALSE(Env::store().hasKey("level"));
  EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(LevelSelectionTest, LockedLevelKeepsTheLockActivityTheSceneGaveIt) {
  build();
  // Hidden before the start, this lock must stay hidden though its level is locked. The menu still
  // swaps the picture and disables the button, so it only ever turns padlocks off.
  lock(3).setActive(false);
  frames(1);
  EXPECT_FALSE(lock(3).activeSelf());
  EXPECT_EQ(lockImage(3).sprite, kLock);
  EXPECT_FALSE(button(3).enabled());
}

TEST_F(LevelSelectionTest, BadlyBuiltButtonsAreReportedAndTheRestStillWork) {
  build();
  // Own pictures must be on, or the short list made below would not matter.
  selection->multipleLocks = true;
  lock(1).name = "padlock";  // level 2: no "lock" child
  lock(2).name = "old";      // level 3: its "lock" child has no Image
  // This becomes the second child, so a search by name finds it while lock(2) still returns the
  // renamed first one.
  make("lock", &button(2).gameObject());
  // Indices 0 to 3 remain, so level 4 keeps its picture and level 5, at index 4, has none.
  selection->multipleLockSprite.resize(4);  // level 5: no picture of its own
  selection->levels.push_back(nullptr);     // level 6: no button at all
  frames(1);

  std::vector<std::string> reports;
  for (const std::string& line : Log::history())
    if (line.rfind("LevelSelection:", 0) == 0) reports.push_back(line);
  // Comparing the whole list checks the order and also that no sound level was reported.
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "LevelSelection: level 2 button has no \"lock\" child, skipped",
                         "LevelSelection: level 3 lock has no Image, skipped",
                         "LevelSelection: no lock picture for level 5, skipped",
                         "LevelSelection: no button for level 6, skipped",
                     }));
  // Locked stays locked whatever is wrong with the padlock.
  EXPECT_TRUE(button(0).enabled());
  // The loop stops at kButtons because the sixth entry is null and button() dereferences it.
  for (int j = 1; j < kButtons; ++j) EXPECT_FALSE(button(j).enabled()) << "level " << j + 1;
  // Level 4 sits between faulty entries and still gets its picture, so one skipped level does not
  // end the pass.
  EXPECT_EQ(lockImage(3).sprite, ownLock(3));
  EXPECT_EQ(lockImage(4).sprite, kAuthored);
}

TEST_F(LevelSelectionTest, ChosenLevelIsSavedBeforeTheLoadingScreenOpensNextFrame) {
  emptyScenes({"LevelSelection", "LoadingScene", "MainMenu"});
  Env::store().setInt("levelUnlock", kButtons);
  build();
  frames(1);

  ASSERT_TRUE(button(2).click());
  EXPECT_EQ(Preferences::Instance().Level(), 3);
  // The default of -1 tells a missing key from a stored level.
  EXPECT_EQ(Env::store().getInt("level", -1), 3);
  // The click itself only saves; the load is not even requested until the next frame, so the level
  // is in place before the loading screen can read it.
  EXPECT_FALSE(engine->scenes().loadPending());
  EXPECT_EQ(sceneName(), "LevelSelection");

  frames(1);
  EXPECT_EQ(sceneName(), "LoadingScene");
  EXPECT_EQ(Preferences::Instance().Level(), 3);
}

TEST_F(LevelSelectionTest, LevelNumbersOutsideTheGameAreRefused) {
  emptyScenes({"LevelSelection", "LoadingScene"});
  build();
  frames(1);
  // These are the two sides of the valid range 1 to 5: zero, a negative number, and 6, one past
  // the last button.
  for (int bad : {0, -1, static_cast<int>(selection->levels.size()) + 1}) {
    SCOPED_TRACE(bad);
    Log::clearHistory();
    // Called directly because no button in the grid carries such a number.
    selection->btnSelectLevel(bad);
    EXPECT_TRUE(Log::seen("LevelSelection: there is no level " + std::to_string(bad)));
    frames(2);
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_FALSE(Env::store().hasKey("level"));
  }
}

TEST_F(LevelSelectionTest, BackGoesToTheMainMenu) {
  emptyScenes({"LevelSelection", "MainMenu"});
  build();
  frames(1);
  selection->btn_back();
  frames(1);
  EXPECT_EQ(sceneName(), "MainMenu");
}

// The shipped scene: twenty buttons in level order, each selecting its own level and carrying
// a padlock, so a mis-wired button cannot open the wrong level.
TEST_F(LevelSelectionTest, ShippedSceneWiresEveryLevelButton) {
  constexpr int kShippedLevels = 20;  // the play scene's level roots
  std::string error;
  // The loaded scene is only inspected, never made active, so the fields below are as the file
  // sets them and not as a start would leave them.
  SceneLoader loader(ComponentRegistry::global(), OD_ASSET_DIR);
  auto loaded = loader.loadFile(std::filesystem::path(OD_ASSET_DIR) / "scenes/LevelSelection.json",
                                "LevelSelection", error);
  ASSERT_TRUE(loaded) << error;
  auto all = loaded->findObjectsOfType<LevelSelection>(true);
  ASSERT_EQ(all.size(), 1u);
  LevelSelection& shipped = *all[0];
  // Fatal on purpose: the loop below indexes levels up to this count.
  ASSERT_EQ(shipped.levels.size(), static_cast<std::size_t>(kShippedLevels));
  EXPECT_FALSE(shipped.lockSprite.empty());
  for (int j = 0; j < kShippedLevels; ++j) {
    SCOPED_TRACE("level " + std::to_string(j + 1));
    Button* b = shipped.levels[j];
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->onClick.calls.size(), 1u);
    const Event::Call& call = b->onClick.calls[0];
    EXPECT_EQ(call.component, "LevelSelection");
    EXPECT_EQ(call.method, "btnSelectLevel");
    EXPECT_EQ(call.arg, Arg{j + 1});
    // The names alone would also match a call aimed at another object, so the target must be the
    // very object that holds this component.
    EXPECT_EQ(call.target.get(), &shipped.gameObject());
    Transform* lockChild = b->transform().find("lock");
    ASSERT_NE(lockChild, nullptr);
    EXPECT_NE(lockChild->gameObject().getComponent<Image>(), nullptr);
  }
}

}  // namespace
}  // namespace od::test
