/*
 * Loads the shipped play scene and checks that keys and controller buttons reach the right
 * on-screen buttons. The set-up compares the shortcuts in the scene with a table, then closes the
 * briefing so that each test begins in running play. One action can belong to several buttons, and
 * the panel being shown decides which of them answers; that is how the same key pauses and
 * resumes, or gets in and out of the car.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The keys the play scene's buttons answer, as the shipped scene carries them: which panel covers
// which button, and that one press pauses and the next resumes.
struct Wiring {
  const char* path;
  const char* action;
};
// Resume is listed twice because it answers both actions, while Pause has no "back" entry; so B
// can close the pause panel but never open it.
constexpr Wiring kPlayKeys[] = {
    {"/Canvas/GamePlay/Pause", "pause"},          {"/Canvas/Pause/Card/Resume", "pause"},
    {"/Canvas/Pause/Card/Resume", "back"},        {"/Canvas/GamePlay/Interact", "interact"},
    {"/Canvas/GamePlay/GetIn/DriveCar", "drive"}, {"/Canvas/GamePlay/CarControls/ExitCar", "drive"},
};
// Play controls answer their own keys and take no focus, so the arrows only walk.
constexpr const char* kPlayControls = "/Canvas/GamePlay";

class PlaySceneKeys : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
    ASSERT_TRUE(engine->scenes().loadNow("GamePlay", &error)) << error;
    for (const Wiring& w : kPlayKeys) {
      GameObject& go = at(w.path);
      bool present = false;
      // A button may carry several shortcuts, as Resume does, so all its components are searched
      // rather than the first match taken.
      for (const auto& c : go.components())
        if (auto* s = dynamic_cast<ButtonShortcut*>(c.get()); s && s->action == w.action)
          present = true;
      EXPECT_TRUE(present) << w.path << " answers no " << w.action;
    }
    frames(2);
    // The level opens with its briefing, play held; its START closes it.
    ASSERT_TRUE(at("/Canvas/Briefing").activeInHierarchy());
    // Return presses the focused START. Until the briefing is gone the play keys cannot be tested.
    key("Return");
    ASSERT_FALSE(at("/Canvas/Briefing").activeInHierarchy());
  }
  void TearDown() override {
    Preferences::DropInstance();
    EngineFixture::TearDown();
  }
  GameObject& at(const std::string& path) {
    GameObject* go = engine->scenes().activeScene()->findPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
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
  // All three must agree. A stopped clock is not enough, since the briefing holds play too, and
  // the hidden play panel is what keeps its Pause button from answering the same key.
  bool paused() {
    return Env::time().timeScale() == 0.f && at("/Canvas/Pause").activeInHierarchy() &&
           !at("/Canvas/GamePlay").activeInHierarchy();
  }
};

TEST_F(PlaySceneKeys, EscapeOrStartPausesAndEscapeStartOrBResumes) {
  struct Step {
    bool controller;
    const char* input;
    bool pausedAfter;
  };
  // The rows run in one scene and each starts from the state the last one left, so their order
  // matters.
  const Step steps[] = {
      {false, "Escape", true}, {false, "Escape", false}, {true, "start", true},
      {true, "start", false},  {false, "P", true},       {true, "b", false},
      {true, "b", false},  // back with nothing open does not pause
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(++n) + " " + s.input);
    s.controller ? pad(s.input) : key(s.input);
    EXPECT_EQ(paused(), s.pausedAfter);
    if (!s.pausedAfter) {
      EXPECT_FLOAT_EQ(Env::time().timeScale(), 1.f);
    }
  }
}

TEST_F(PlaySceneKeys, PlayControlsTakeNoFocusButThePausePanelDoes) {
  EXPECT_EQ(Env::ui().focused(), nullptr);
  // With no focus there is nothing for the arrow to move or for Return to press, so play must
  // simply go on.
  key("Down");
  key("Return");
  EXPECT_FALSE(paused()) << "Return is no pause key and nothing in play has the focus";
  key("Escape");
  ASSERT_TRUE(paused());
  ASSERT_NE(Env::ui().focused(), nullptr);
  EXPECT_EQ(Env::ui().focused()->gameObject().path(), "/Canvas/Pause/Card/Resume");
  // Goes to Menu and back before Return, which shows that the arrows work while the clock is
  // stopped and that Return presses the button in focus.
  key("Right");
  EXPECT_EQ(Env::ui().focused()->gameObject().path(), "/Canvas/Pause/Card/Menu");
  key("Left");
  key("Return");
  EXPECT_FALSE(paused());
}

TEST_F(PlaySceneKeys, InteractAndDriveKeysPressTheirButtonsWhenShown) {
  int interactions = 0;
  // Counts presses alongside whatever the scene has bound to the button.
  at("/Canvas/GamePlay/Interact").getComponent<Button>()->onClick.addListener([&] {
    ++interactions;
  });
  key("E");
  EXPECT_EQ(interactions, 0) << "hidden until the player stands in a checkpoint";
  // Shown by hand, so the test need not walk the player to a checkpoint. The frame after it lets
  // the button become active before the key arrives.
  at("/Canvas/GamePlay/Interact").setActive(true);
  frames(1);
  key("E");
  pad("x");
  // One press from the keyboard and one from the controller; the tap made while the button was
  // hidden must not be made up later.
  EXPECT_EQ(interactions, 2);

  // DriveCar answers first. Getting in puts ExitCar in its place, so the same action then leads
  // back out.
  key("F");
  EXPECT_TRUE(at("/Vehicles/Car").activeSelf());
  EXPECT_FALSE(at("/Player/Officer").activeSelf());
  pad("y");
  EXPECT_FALSE(at("/Vehicles/Car").activeSelf()) << "the same key gets out again";
  EXPECT_TRUE(at("/Player/Officer").activeSelf());
}

}  // namespace
}  // namespace od::test
