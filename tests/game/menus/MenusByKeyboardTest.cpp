/*
 * Plays the shipped menu scenes through the input system alone, with no pointer and no direct
 * calls to menu code. Each test opens a scene, taps keys or controller buttons, and reads the path
 * of the focused object, the stored values and the scene name to see where it got to. Focus
 * carries over from tap to tap, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Input.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Transform.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The shipped scenes, played with keys and controller buttons alone.
class MenusByKeyboard : public EngineFixture {
 protected:
  // The asset folder must be set before the build list is read from it, and scenes are opened by
  // name only after that. A fatal failure here keeps the test body from running.
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
  }
  void TearDown() override {
    Preferences::DropInstance();
    EngineFixture::TearDown();
  }
  // Loads at once instead of on the next frame; the two frames after it let the scene start and
  // the focus settle before the caller looks.
  void open(const char* name) {
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow(name, &error)) << error;
    frames(2);
  }
  // Press and release both come before the frames, so a tap must register even though the key is
  // already up when the next frame runs.
  void key(const char* name) {
    engine->input().pressKey(name);
    engine->input().releaseKey(name);
    frames(2);
  }
  void pad(const char* name) {
    engine->input().pressButton(name);
    engine->input().releaseButton(name);
    frames(2);
  }
  // Gives a full path so that equal names in different panels stay apart, and "none" when nothing
  // has the focus.
  std::string focus() {
    Component* c = Env::ui().focused();
    return c ? c->gameObject().path() : "none";
  }
  GameObject& at(const std::string& path) {
    GameObject* go = engine->scenes().activeScene()->findPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
};

TEST_F(MenusByKeyboard, ConsentThenPlayWithReturnAlone) {
  // The fresh store holds no consent, so the dialog opens over the menu and must be answered
  // first.
  open("MainMenu");
  EXPECT_EQ(focus(), "/PrivacyCanvas/PrivacyPolicy/Window/Continue")
      << "the dialog's own answer starts, and the menu under it is out of reach";
  key("Tab");
  EXPECT_EQ(focus(), "/PrivacyCanvas/PrivacyPolicy/Window/PolicyLink") << "Tab wraps to the top";
  key("Down");
  key("Right");
  EXPECT_EQ(focus(), "/PrivacyCanvas/PrivacyPolicy/Window/Continue");
  key("Return");
  EXPECT_EQ(Env::store().getInt("PolicyAgreed", 0), 1);
  EXPECT_FALSE(at("/PrivacyCanvas/PrivacyPolicy").activeSelf());
  EXPECT_EQ(focus(), "/Canvas/Play") << "then the menu's first button";

  key("Down");
  EXPECT_EQ(focus(), "/Canvas/HotGames");
  key("Left");
  EXPECT_EQ(focus(), "/Canvas/MoreGames");
  key("Up");
  EXPECT_EQ(focus(), "/Canvas/Play");
  key("Return");
  EXPECT_EQ(sceneName(), "LevelSelection");
  // Only level 1 is open in a fresh store, so the level screen starts with its button focused and
  // a second Return chooses it.
  key("Return");
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_EQ(sceneName(), "LoadingScene");
}

TEST_F(MenusByKeyboard, ControllerAnswersTheConsentDialogAndTheMenu) {
  open("MainMenu");
  pad("a");
  EXPECT_EQ(Env::store().getInt("PolicyAgreed", 0), 1);
  // From Play, down leads to HotGames and right from there to RateUs.
  pad("dpdown");
  pad("dpright");
  EXPECT_EQ(focus(), "/Canvas/RateUs");
  pad("a");
  ASSERT_FALSE(Env::os().openedUrls().empty()) << "Rate Us opens the store page";
  // Opening the store page leaves the menu in place, so the controller can go back up to Play and
  // start from there.
  pad("dpup");
  pad("a");
  EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MenusByKeyboard, BackOnTheConsentDialogQuitsWithoutAgreeing) {
  open("MainMenu");
  key("Escape");
  EXPECT_TRUE(Env::os().quitRequested());
  // Checks that the key is absent, not just zero: leaving the dialog must record no answer at all.
  EXPECT_FALSE(Env::store().hasKey("PolicyAgreed"));
}

TEST_F(MenusByKeyboard, LevelSelectionStartsOnTheNewestOpenLevelAndSkipsLockedOnes) {
  Env::store().setInt("PolicyAgreed", 1);
  // The grid is five wide, so level 7 stands in the second row with 12 and 17 under it, and levels
  // 8 to 20 are locked.
  Env::store().setInt("levelUnlock", 7);
  open("LevelSelection");
  EXPECT_EQ(focus(), "/Canvas/Levels/Level7");
  key("Down");
  EXPECT_EQ(focus(), "/Canvas/Levels/Level7") << "levels 12 and 17 below are locked";
  key("Right");
  EXPECT_EQ(focus(), "/Canvas/Levels/Level3")
      << "past locked level 8 to the nearest open level that way";
  key("Up");
  EXPECT_EQ(focus(), "/Canvas/Back");
  // Back and seven open levels make eight stops, so eight taps come full circle. A locked level in
  // the ring would leave the focus elsewhere.
  for (int i = 0; i < 8; ++i) key("Tab");
  EXPECT_EQ(focus(), "/Canvas/Back") << "Tab goes round Back and the seven open levels only";
  key("Down");
  key("Right");
  EXPECT_EQ(focus(), "/Canvas/Levels/Level2");
  key("Return");
  EXPECT_EQ(Preferences::Instance().Level(), 2);
  EXPECT_EQ(sceneName(), "LoadingScene");
}

TEST_F(MenusByKeyboard, EscapeAndBGoBackFromTheLevelSelection) {
  open("LevelSelection");
  key("Escape");
  EXPECT_EQ(sceneName(), "MainMenu");
  // Escape has already left for the main menu, so the scene is opened again for the controller.
  open("LevelSelection");
  pad("b");
  EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(MenusByKeyboard, SpaceAndTheAButtonJumpInTheSandbox) {
  open("Sandbox");
  frames(60);  // the officer settles on the ground
  Transform& officer = at("/Player").transform();
  EXPECT_EQ(Env::ui().focused(), nullptr) << "the Jump button answers its keys, not the focus";
  for (bool controller : {false, true}) {
    SCOPED_TRACE(controller ? "A" : "Space");
    // Measured anew in each round, so the second jump is compared with where the first one landed.
    const float ground = officer.position().y;
    if (controller)
      engine->input().pressButton("a");
    else
      engine->input().pressKey("Space");
    // The input stays held during the rise and is let go only after the height check.
    frames(10);
    EXPECT_GT(officer.position().y, ground + 0.2f);
    engine->input().releaseAll();
    // Two seconds for the officer to come down, which also leaves him standing for the next round.
    frames(120);
    EXPECT_NEAR(officer.position().y, ground, 0.05f) << "and lands again";
  }
}

}  // namespace
}  // namespace od::test
