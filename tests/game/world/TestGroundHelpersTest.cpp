/*
 * Drives small world helpers and reads back what they leave behind: a label's screen position and
 * panel, an object's active flag, a reloaded scene, a probe's whole-number readings. The label
 * tests share a fixture that builds camera, canvas, sign and anchor; they move the anchor or
 * switch a camera, run a frame and only then look, because the label is judged on what it did in
 * that frame. The last test uses no engine fixture and loads animator controllers straight from
 * the asset directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/ObjectSwitch.h"
#include "game/world/PoseProbe.h"
#include "game/world/SceneReload.h"
#include "game/world/WorldLabel.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A camera at the origin looking along +z, a canvas at the reference size of the screen and a
// label with its panel, standing over `anchor`.
class Label : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* cam = make("Camera");
    cam->tag = "MainCamera";
    camera = cam->addComponent<Camera>();
    GameObject* canvas = make("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    GameObject* sign = make("Sign", canvas);
    rect = sign->addComponent<RectTransform>();
    // The panel is a child of the sign that carries the label, so hiding the panel leaves the
    // label itself running and able to show it again.
    panel = make("Panel", sign);
    panel->addComponent<RectTransform>();
    anchor = make("Post");
    label = sign->addComponent<WorldLabel>();
    label->anchor = anchor;
    // With no offset the projected point is the anchor's own position, so screen coordinates can
    // be worked out from it directly.
    label->offset = {0, 0, 0};
    label->panel = panel;
  }
  Camera* camera = nullptr;
  RectTransform* rect = nullptr;
  GameObject* panel = nullptr;
  GameObject* anchor = nullptr;
  WorldLabel* label = nullptr;
};

// The expected numbers fit a 1280 by 720 canvas measured from its bottom left corner, with y
// growing upward.
TEST_F(Label, StandsWhereItsPointShowsThroughTheCamera) {
  anchor->transform().setPosition({0, 0, 10});
  frames(1);
  EXPECT_TRUE(label->visible);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NEAR(rect->anchoredPosition.x, 640.f, 0.5f);  // straight ahead: the screen's centre
  EXPECT_NEAR(rect->anchoredPosition.y, 360.f, 0.5f);

  // At the edge of the 60 degree view: tan(30) x 10 up is the top of the screen.
  anchor->transform().setPosition({0, 10.f * std::tan(30.f * Math::Deg2Rad), 10});
  frames(1);
  EXPECT_NEAR(rect->anchoredPosition.y, 720.f, 0.5f);
  // Half the view's height at depth 10 is 10 x tan(30) = 5.77 and covers 360 units, so 5 to the
  // side lands near 640 + 5 / 5.77 x 360 = 952; the check asks only for the side.
  anchor->transform().setPosition({5, 0, 10});
  frames(1);
  EXPECT_GT(rect->anchoredPosition.x, 640.f);  // +x is to the right
}

TEST_F(Label, HidesBehindTheCameraBeyondItsRangeAndWithItsCameraOff) {
  struct Case {
    glm::vec3 at;
    bool shown;
  };
  // The range limit lies between depth 20, still shown, and 30. The visible case comes last, so it
  // also proves that a hidden label shows again.
  for (const Case& c : {Case{{0, 0, -5}, false}, Case{{0, 0, 30}, false}, Case{{0, 0, 20}, true}}) {
    anchor->transform().setPosition(c.at);
    frames(1);
    EXPECT_EQ(label->visible, c.shown) << c.at.z;
    EXPECT_EQ(panel->activeSelf(), c.shown) << c.at.z;
  }
  GameObject* other = make("CutsceneCamera");
  other->addComponent<Camera>();
  // The anchor still stands at depth 20, where it was just visible, so only the switched-off
  // camera can hide the label now.
  label->camera = camera;
  camera->gameObject().setActive(false);  // its own view is off: another camera does not count
  frames(1);
  EXPECT_FALSE(label->visible);
}

TEST_F(EngineFixture, ObjectSwitchTurnsItsObjectOnAndOffFromEvents) {
  GameObject* panel = make("Panel");
  panel->addComponent<ObjectSwitch>();
  panel->setActive(false);
  // The call by name reaches the component while its object is off; otherwise Show could not bring
  // the panel back.
  ASSERT_TRUE(panel->getComponent<ObjectSwitch>()->callMethod("Show"));
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(panel->getComponent<ObjectSwitch>()->callMethod("SetActive", Arg(false)));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(EngineFixture, SceneReloadStartsTheSceneAfreshWithTheClockRunning) {
  emptyScenes({"Splash", "WorldScripts"});
  ASSERT_TRUE(engine->scenes().loadNow("WorldScripts"));
  scene = engine->scenes().activeScene();
  // Taken after the first load, so the check below accepts exactly one more; the scene's name
  // alone would look right even if nothing had reloaded.
  const int loads = engine->scenes().loadsDone();
  auto* reload = make("Reset")->addComponent<SceneReload>();
  // With the time scale at 0 the reload must still finish within one frame, and it has to put the
  // scale back to 1.
  engine->time().setTimeScale(0.f);
  reload->Reload();
  frames(1);
  EXPECT_EQ(sceneName(), "WorldScripts");
  EXPECT_EQ(engine->scenes().loadsDone(), loads + 1);
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_EQ(engine->scenes().activeScene()->findPath("/Reset"), nullptr);  // a fresh scene
}

TEST_F(EngineFixture, PoseProbeReadsTheTurnTheSlideAndWhetherAnythingMovedIt) {
  GameObject* hinge = make("Hinge");
  // Placed before the probe is added, so x = 1 is the pose it measures from: 1.2 later reads as a
  // shift of 20 hundredths, not 120.
  hinge->transform().setLocalPosition({1, 0, 0});
  auto* probe = hinge->addComponent<PoseProbe>();
  frames(1);
  EXPECT_FALSE(probe->moved);
  hinge->transform().setLocalPosition({1, 0, 0});  // the same value moves nothing
  frames(1);
  EXPECT_FALSE(probe->moved);
  hinge->transform().setLocalEulerAngles({0, 95.4f, 0});
  hinge->transform().setLocalPosition({1.2f, 0, 0});
  frames(1);
  EXPECT_EQ(probe->turned, 95);
  EXPECT_EQ(probe->shifted, 20);
  EXPECT_TRUE(probe->moved);
  EXPECT_EQ(probe->state, "");  // no Animator here
}

// Every controller the world scripts and their test ground ship loads, with the states and
// parameters the components and scenes ask for.
TEST(WorldControllers, LoadWithTheStatesTheirComponentsPlay) {
  struct Case {
    const char* name;
    // The default state goes first, because the test compares front() with the controller's
    // defaultState.
    std::vector<std::string> states;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {"HouseDoor", {"Closed", "houseopen1", "houseclose1", "houseopen2", "houseclose2"}, {}},
      {"PoliceStationDoor",
       {"Closed", "policstationdoorright", "policstationdoorrightclose", "policstationdoorleft",
        "policstationdoorleftclose"},
       {}},
      {"BankDoor",
       {"Closed", "bankdoorright", "bankdoorrightclose", "bankdoorleft", "bankdoorleftclose"},
       {}},
      {"GateBarrier", {"Down", "open", "close"}, {}},
      {"JailDoor", {"Closed", "opendoorjail", "jaildooor"}, {}},
      {"Guard", {"IdleStand", "mixamo_com"}, {}},
      {"Talker", {"Idle", "Talk", "Listen"}, {"isTalk", "isIdle"}},
      {"PathWalker", {"Walk", "PrisonerWalk", "IdleStand"}, {}},
      {"BombBlink", {"Blink"}, {}},
  };
  // Emptied first so that no controller cached by an earlier test answers for the assets, and
  // again at the end so that later tests do not inherit these.
  AnimatorController::clearCache();
  for (const Case& c : cases) {
    auto ctrl = AnimatorController::load(OD_ASSET_DIR, c.name);
    ASSERT_NE(ctrl, nullptr) << c.name << ": "
                             << (Log::history().empty() ? "" : Log::history().back());
    EXPECT_EQ(ctrl->defaultState, c.states.front()) << c.name;
    for (const std::string& s : c.states) EXPECT_NE(ctrl->state(s), nullptr) << c.name << " " << s;
    for (const std::string& p : c.parameters)
      EXPECT_NE(ctrl->parameter(p), nullptr) << c.name << " " << p;
  }
  AnimatorController::clearCache();
}

}  // namespace
}  // namespace od::test
