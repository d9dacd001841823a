/*
 * Checks that a ButtonShortcut turns a bound key or controller button into a click on its Button,
 * within the limits of a pointer click: a hidden, disabled or covered button stays unclicked. The
 * fixture builds canvases and buttons whose listeners log their names. A tap puts a press and
 * release into the engine's input and runs a frame, in which the shortcuts answer, and the test
 * then compares the log. The later tests cover the key caps, the messages about shortcuts built
 * wrongly, and presses that come from scenario steps.
 */
#include "platform/ui/ButtonShortcut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/engine/Scenario.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A play interface at 1280x720 (canvas units are pixels): buttons with shortcuts, and what
// their clicks did, in order.
class ButtonShortcutTest : public EngineFixture {
 protected:
  GameObject* canvas(const std::string& name, int order = 0) {
    GameObject* go = make(name);
    go->addComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  RectTransform* place(GameObject* go, glm::vec2 center, glm::vec2 size) {
    auto* rt = go->addComponent<RectTransform>();
    // Both anchors sit on the parent's lower left corner, so the position is measured from there,
    // with y growing upward.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return rt;
  }
  // A play control with a shortcut (so it takes no focus); its click is logged by name (and may
  // do more).
  ButtonShortcut* shortcut(const std::string& name, GameObject* parent, const std::string& action,
                           glm::vec2 center = {1165, 662}, std::function<void()> also = {}) {
    GameObject* go = make(name, parent);
    // At the default centre the button spans x 1070 to 1260 and y 624 to 700, inside the 1280x720
    // screen.
    place(go, center, {190, 76});
    go->addComponent<Image>();
    auto* b = go->addComponent<Button>();
    b->navigable = false;
    // The name and the extra action are captured by copy because the listener outlives this call.
    b->onClick.addListener([this, name, also] {
      clicks.push_back(name);
      if (also) also();
    });
    auto* s = go->addComponent<ButtonShortcut>();
    s->action = action;
    return s;
  }
  // A full-screen panel that takes the pointer, on `parent`.
  GameObject* cover(const std::string& name, GameObject* parent) {
    GameObject* go = make(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    // Anchors at opposite corners with no size added stretch the panel over its whole parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    go->addComponent<Image>()->color = {0, 0, 0, 0.6f};
    return go;
  }
  // The key is already up again when the frame runs, so the press itself has to be remembered, not
  // just the held state.
  void tapKey(const char* key) {
    engine->input().pressKey(key);
    engine->input().releaseKey(key);
    frames(1);
  }
  void tapButton(const char* button) {
    engine->input().pressButton(button);
    engine->input().releaseButton(button);
    frames(1);
  }
  static std::string hintOf(const ButtonShortcut& s) { return s.shownKey(); }

  std::vector<std::string> clicks;
};

TEST_F(ButtonShortcutTest, BoundKeyOrControllerButtonClicksTheButton) {
  GameObject* hud = canvas("Hud");
  // No bindings are set here, so the cases below rely on the ones the engine starts with.
  shortcut("Pause", hud, "pause");
  shortcut("Jump", hud, "jump", {1100, 150});
  shortcut("Interact", hud, "interact", {900, 150});
  frames(1);
  struct Case {
    bool controller;
    const char* input;
    const char* clicked;
  };
  const Case cases[] = {
      {false, "Escape", "Pause"}, {false, "P", "Pause"}, {true, "start", "Pause"},
      {false, "Space", "Jump"},   {true, "a", "Jump"},   {false, "E", "Interact"},
      {true, "x", "Interact"},    {false, "Return", ""}, {true, "y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    clicks.clear();
    c.controller ? tapButton(c.input) : tapKey(c.input);
    // An empty name means that the input belongs to none of the three actions, and no click is
    // expected.
    EXPECT_EQ(clicks,
              *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
  }
  // Held down, a key clicks once, not every frame.
  clicks.clear();
  engine->input().pressKey("E");
  frames(5);
  engine->input().releaseKey("E");
  frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Interact"});
}

TEST_F(ButtonShortcutTest, ShortcutOnlyClicksWhatThePointerCouldClick) {
  struct Case {
    // Breaks one thing in a layout that would otherwise work, so an unexpected click points to
    // that one condition.
    const char* name;
    std::function<void(GameObject& button, GameObject& hud, ButtonShortcut& s)> spoil;
  };
  const Case cases[] = {
      {"inactive", [](GameObject& b, GameObject&, ButtonShortcut&) { b.setActive(false); }},
      {"not interactable", [](GameObject& b, GameObject&,
                              ButtonShortcut&) { b.getComponent<Button>()->interactable = false; }},
      {"Button disabled", [](GameObject& b, GameObject&,
                             ButtonShortcut&) { b.getComponent<Button>()->setEnabled(false); }},
      {"group not interactable",
       [](GameObject&, GameObject& hud, ButtonShortcut&) {
         hud.addComponent<CanvasGroup>()->interactable = false;
       }},
      {"canvas hidden", [](GameObject&, GameObject& hud,
                           ButtonShortcut&) { hud.getComponent<Canvas>()->setEnabled(false); }},
      {"shortcut disabled",
       [](GameObject&, GameObject&, ButtonShortcut& s) { s.setEnabled(false); }},
      {"off screen",
       [](GameObject& b, GameObject&, ButtonShortcut&) {
         // With a width of 190 the button's left edge lies at 1405, beyond the screen's 1280.
         b.getComponent<RectTransform>()->anchoredPosition = {1500, 300};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a scene of its own, so nothing spoiled carries over. The fixture's pointer
    // has to follow, or later objects would be meant for the replaced scene.
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>(c.name));
    GameObject* hud = canvas("Hud");
    ButtonShortcut* s = shortcut("Pause", hud, "pause");
    // The shortcut has a normal frame behind it before it is spoiled, so the test covers a change
    // made while it is running.
    frames(1);
    clicks.clear();
    c.spoil(s->gameObject(), *hud, *s);
    tapKey("Escape");
    EXPECT_TRUE(clicks.empty());
  }
}

// A dialog on a higher canvas covers the play interface: Escape closes the dialog (its close
// button answers "back") and does not also pause the game under it.
TEST_F(ButtonShortcutTest, DialogAboveTakesTheKeyAndCoveredButtonsDoNot) {
  GameObject* hud = canvas("Hud");
  shortcut("Pause", hud, "pause");
  GameObject* dialogs = canvas("Dialogs", 10);
  GameObject* dialog = cover("Dialog", dialogs);
  // Clicking Close hides the dialog, which uncovers Pause for the next press of Escape.
  shortcut("Close", dialog, "back", {640, 300}, [&] { dialog->setActive(false); });
  frames(1);

  tapKey("Escape");
  EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
  tapKey("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Pause"}));

  // A dialog without a button for the key still covers the play interface.
  dialog->setActive(true);
  // Now nothing in the dialog answers "back", but its full-screen image still lies over Pause, so
  // neither Escape nor start may get through.
  dialog->transform().find("Close")->gameObject().setActive(false);
  clicks.clear();
  tapKey("Escape");
  tapButton("start");
  EXPECT_TRUE(clicks.empty());
}

// The pause button opens a panel whose resume button answers the same key: one press pauses
// and leaves the panel up; the next press resumes.
TEST_F(ButtonShortcutTest, OnePressClicksOneButtonEvenWhenItOpensAnotherForTheSameKey) {
  GameObject* hud = canvas("Hud");
  GameObject* play = cover("Play", hud);
  // This panel just groups the play controls, so its full-screen image must not take the pointer.
  play->getComponent<Image>()->raycastTarget = false;
  GameObject* pausePanel = cover("PausePanel", hud);
  pausePanel->setActive(false);
  // The swap happens inside the click, so Resume becomes clickable while the same press is still
  // being handled. That press must not go on to click it.
  shortcut("Pause", play, "pause", {1165, 662}, [&] {
    play->setActive(false);
    pausePanel->setActive(true);
  });
  ButtonShortcut* resume = shortcut("Resume", pausePanel, "pause", {500, 300}, [&] {
    pausePanel->setActive(false);
    play->setActive(true);
  });
  // A second shortcut on the same button gives it another action; Escape is bound to both, start
  // to "pause" and b to "back".
  resume->gameObject().addComponent<ButtonShortcut>()->action = "back";  // B resumes too
  frames(1);

  tapKey("Escape");  // "back" and "pause" both: still one click
  EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
  EXPECT_TRUE(pausePanel->activeSelf());
  // Further frames show that the opening press is not picked up late by the new panel.
  frames(3);
  EXPECT_EQ(clicks.size(), 1u);
  tapKey("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Resume"}));
  // Start pauses through "pause", then b resumes through "back", so both shortcuts on Resume are
  // shown to work.
  tapButton("start");
  tapButton("b");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Resume", "Pause", "Resume"}));
  EXPECT_FALSE(pausePanel->activeSelf());
}

TEST_F(ButtonShortcutTest, TwoShortcutsForOneActionTheTopmostWins) {
  GameObject* low = canvas("Low", 0);
  GameObject* high = canvas("High", 5);
  // Side by side, so neither covers the other.
  shortcut("LowBack", low, "back", {300, 300});
  // Wins by its canvas order of 5, although LaterBack is created after it.
  shortcut("HighBack", high, "back", {900, 300});
  shortcut("LaterBack", low, "back", {600, 500});
  frames(1);
  tapKey("Escape");
  EXPECT_EQ(clicks, std::vector<std::string>{"HighBack"});
  high->setActive(false);
  tapKey("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"HighBack", "LaterBack"}))
      << "on one canvas the later in the hierarchy lies on top";
}

TEST_F(ButtonShortcutTest, KeyCapNamesTheKeyThenTheControllerButton) {
  GameObject* hud = canvas("Hud");
  ButtonShortcut* pause = shortcut("Pause", hud, "pause");
  ButtonShortcut* quiet = shortcut("Quiet", hud, "interact", {300, 300});
  quiet->showKey = false;
  ButtonShortcut* keysOnly = shortcut("Zoom", hud, "zoom", {600, 300});
  // Fixed bindings make the expected caps independent of the defaults. "interact" and "zoom" are
  // given no controller button.
  InputBindings b;
  std::string error;
  ASSERT_TRUE(b.parse(R"({"actions": {"pause": {"keys": ["Escape"], "buttons": ["start"]},
                                      "interact": {"keys": ["E"]}, "zoom": {"keys": ["Z"]}}})",
                      error))
      << error;
  engine->input().setBindings(b);
  frames(1);

  // Before any input the cap names the key, with Escape shortened to Esc.
  EXPECT_EQ(hintOf(*pause), "Esc");
  Transform* capAt = pause->transform().find("KeyHint");
  ASSERT_NE(capAt, nullptr);
  GameObject* cap = &capAt->gameObject();
  EXPECT_EQ(hintOf(*quiet), "");
  // With showKey off, the cap object is not even created.
  EXPECT_EQ(quiet->transform().find("KeyHint"), nullptr);
  // The cap sticks out above the button and is part of it: a click on it presses the button.
  const UIRect capRect = Env::ui().screenRect(*cap);
  EXPECT_GT(capRect.max().y, Env::ui().screenRect(pause->gameObject()).max().y);
  // The point is moved 5 up from the cap's centre, toward the part that sticks out of the button.
  EXPECT_EQ(Env::ui().buttonAt(capRect.center() + glm::vec2(0, 5)), pause->button());

  // The cap follows the device used last, so a controller press changes its text.
  tapButton("start");
  EXPECT_EQ(hintOf(*pause), "Start");
  EXPECT_EQ(hintOf(*keysOnly), "") << "no controller button for it: no cap";
  // W is bound to nothing here; pressing any key is enough to bring the key names back.
  tapKey("W");
  EXPECT_EQ(hintOf(*pause), "Esc");
  EXPECT_EQ(hintOf(*keysOnly), "Z");

  Env::ui().setKeyHints(false);  // a phone
  frames(1);
  EXPECT_EQ(hintOf(*pause), "");
  // The cap is switched off and not destroyed, so the pointer taken earlier is still valid.
  EXPECT_FALSE(cap->activeSelf());
  Env::ui().setKeyHints(true);
}

TEST_F(ButtonShortcutTest, MisbuiltShortcutsAreReportedOnce) {
  GameObject* hud = canvas("Hud");
  // The action is misspelt on purpose, so no binding matches it.
  shortcut("Typo", hud, "pasue");
  GameObject* bare = make("Bare", hud);
  place(bare, {300, 300}, {100, 50});
  bare->addComponent<ButtonShortcut>()->action = "pause";
  // Three frames would give six lines if the two shortcuts reported on each one; two are expected.
  frames(3);
  int lines = 0;
  for (const std::string& line : Log::history())
    if (line.rfind("ButtonShortcut on ", 0) == 0) ++lines;
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(Log::seen("ButtonShortcut on /Hud/Typo: no input is bound to \"pasue\""));
  EXPECT_TRUE(Log::seen("ButtonShortcut on /Hud/Bare: no Button on the object"));
  tapKey("Escape");  // the shortcut without a button does nothing, and nothing breaks
  EXPECT_TRUE(clicks.empty());
}

// Scenario steps press keys and controller buttons headless, and the shortcut takes them.
TEST_F(ButtonShortcutTest, ScenarioKeysAndControllerButtonsReachTheShortcut) {
  GameObject* hud = canvas("Hud");
  shortcut("Pause", hud, "pause");
  shortcut("Jump", hud, "jump", {1100, 150});
  // Each "frames" step advances the engine by that many frames of kFrame, which is when the
  // shortcuts see the input.
  Scenario scenario(*engine, kFrame);
  std::string error;
  // Holding a for two frames still gives one Jump. Start goes down and up with no frame in
  // between, and its press must count all the same, giving the second Pause.
  ASSERT_TRUE(scenario.load(nlohmann::json::parse(R"({"steps": [
      {"frames": 1},
      {"key_down": "Escape"}, {"frames": 1}, {"key_up": "Escape"}, {"frames": 1},
      {"controller_down": "a"}, {"frames": 2}, {"controller_up": "a"}, {"frames": 1},
      {"controller_down": "start"}, {"controller_up": "start"}, {"frames": 1}
    ]})"),
                            error))
      << error;
  ASSERT_TRUE(scenario.run(error)) << error;
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Jump", "Pause"}));
}

}  // namespace
}  // namespace od::test
