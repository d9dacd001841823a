/*
 * Drives the UI's focus with simulated keys, controller buttons and pointer presses, and checks
 * where it lands. The fixture's helpers build canvases, boxes, buttons and dialogs in code;
 * button() makes each Button record its name when clicked, so a test reads focus() for where the
 * focus is and clicks for what was pressed. Keys and controller buttons are tried over a frame,
 * which key() and pad() run themselves, while pointer calls and setFocus() are checked straight
 * away. Each test runs a frame after building its scene, by which time a starting focus has been
 * chosen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Menus at 1280x720 (canvas units are pixels), driven by keys and controller buttons through
// the engine's frame, as a player would.
class FocusNavigation : public EngineFixture {
 protected:
  UISystem& ui() { return Env::ui(); }
  GameObject* canvas(const std::string& name, int order = 0) {
    GameObject* go = make(name);
    go->addComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // Both anchors sit at the parent's lower left corner, so center is measured in canvas units from
  // there with y pointing up: a larger y is higher on the screen.
  GameObject* box(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject* go = make(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    go->addComponent<Image>();
    return go;
  }
  // The recording listener is added first, so listeners a test adds later come on top of it and
  // the click is still logged. name is captured by value because the listener outlives this call.
  Button* button(const std::string& name, GameObject* parent, glm::vec2 center,
                 glm::vec2 size = {200, 80}) {
    auto* b = box(name, parent, center, size)->addComponent<Button>();
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A full-screen panel that takes the pointer: what a dialog lies on.
  GameObject* dialog(const std::string& name, GameObject* parent) {
    GameObject* go = make(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    go->addComponent<Image>()->color = {0, 0, 0, 0.6f};
    return go;
  }
  // Press and release both come before the frame, so this is a tap: it must count although the key
  // is already up when the frame runs, and it is never held long enough to repeat. A key pressed
  // outside this helper, such as Left Shift, stays down across calls.
  void key(const char* name) {
    engine->input().pressKey(name);
    engine->input().releaseKey(name);
    frames(1);
  }
  void pad(const char* name) {
    engine->input().pressButton(name);
    engine->input().releaseButton(name);
    frames(1);
  }
  // Gives "none" when nothing has the focus, so a failed expectation prints a readable name.
  std::string focus() {
    Component* c = ui().focused();
    return c ? c->gameObject().name : "none";
  }

  // Names in the order clicked, whether by pointer, key, controller or shortcut.
  std::vector<std::string> clicks;
};

// A B C
// D E F
//   G
class FocusGrid : public FocusNavigation {
 protected:
  // Columns are 340 apart and rows 200 apart. E is i = 4, so x = 300 + 340 * 1 = 640 and y = 500 -
  // 200 * 1 = 300, which puts it straight between B at (640, 500) and G at (640, 100).
  void SetUp() override {
    FocusNavigation::SetUp();
    GameObject* c = canvas("Menu");
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
      buttons[names[i]] = button(names[i], c, {300.f + 340.f * (i % 3), 500.f - 200.f * (i / 3)});
    buttons["G"] = button("G", c, {640, 100});
  }
  std::map<std::string, Button*> buttons;
};

// All rows share one grid, so each starts by undoing what the row before it changed. The spoiled
// button is never the one the focus starts from, or setFocus() would fail the row early.
TEST_F(FocusGrid, ArrowsMoveToTheNearestButtonThatWayAndSkipThoseThatCannotTakeIt) {
  struct Case {
    const char* name;
    const char* from;
    const char* key;
    const char* to;
    // Makes one button unable to take the focus; left empty in the rows that use the grid as it
    // is.
    std::function<void(std::map<std::string, Button*>&)> spoil;
  };
  const Case cases[] = {
      {"right", "A", "Right", "B", {}},
      {"left", "C", "Left", "B", {}},
      {"down", "A", "Down", "D", {}},
      {"up", "E", "Up", "B", {}},
      {"in line beats nearer off to the side", "E", "Down", "G", {}},
      {"off to the side when nothing is in line", "D", "Down", "G", {}},
      {"up from below", "G", "Up", "E", {}},
      {"nothing that way: the focus stays", "C", "Right", "C", {}},
      {"nothing above the top row", "B", "Up", "B", {}},
      {"disabled Button skipped", "A", "Right", "C",
       [](std::map<std::string, Button*>& b) { b["B"]->setEnabled(false); }},
      {"not interactable skipped", "A", "Right", "C",
       [](std::map<std::string, Button*>& b) { b["B"]->interactable = false; }},
      {"not navigable skipped", "D", "Right", "F",
       [](std::map<std::string, Button*>& b) { b["E"]->navigable = false; }},
      {"inactive skipped", "D", "Right", "F",
       [](std::map<std::string, Button*>& b) { b["E"]->gameObject().setActive(false); }},
      {"locked by a canvas group skipped", "A", "Right", "C",
       [](std::map<std::string, Button*>& b) {
         b["B"]->gameObject().addComponent<CanvasGroup>()->interactable = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& [name, b] : buttons) {
      b->setEnabled(true);
      b->interactable = true;
      b->navigable = true;
      b->gameObject().setActive(true);
      // The canvas group row adds a component to B itself, so resetting the flags is not enough: a
      // group left behind would keep B locked for any row added after it.
      if (auto* g = b->getComponent<CanvasGroup>()) GameObject::destroy(g);
    }
    // The frame runs before spoil, so the reset grid is settled first. The spoiling itself gets no
    // frame of its own and has to be noticed in the one that handles the key.
    frames(1);
    if (c.spoil) c.spoil(buttons);
    ASSERT_TRUE(ui().setFocus(buttons[c.from]));
    key(c.key);
    EXPECT_EQ(focus(), c.to);
  }
  EXPECT_TRUE(clicks.empty()) << "moving never clicks";
}

TEST_F(FocusGrid, DpadAndStickMoveLikeTheArrows) {
  frames(1);
  ASSERT_TRUE(ui().setFocus(buttons["A"]));
  pad("dpright");
  EXPECT_EQ(focus(), "B");
  engine->input().setControllerAxis("lefty", 0.9f);  // pushed down
  frames(1);
  EXPECT_EQ(focus(), "E");
  // The stick is centred for a frame before it is pushed another way, so the next push is a fresh
  // one along a single axis.
  engine->input().setControllerAxis("lefty", 0.f);
  frames(1);
  engine->input().setControllerAxis("leftx", -1.f);
  frames(1);
  EXPECT_EQ(focus(), "D");
}

// Reading order is the top row left to right, then the next row down. Eight taps from A pass all
// seven buttons and go one beyond, which shows the wrap from G to A.
TEST_F(FocusGrid, TabGoesThroughInReadingOrderAndShiftTabBack) {
  frames(1);
  EXPECT_EQ(focus(), "A") << "the first in reading order starts";
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    key("Tab");
    seen.push_back(focus());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D", "E", "F", "G", "A", "B"}));
  // Shift stays down over both Tab taps, since key() releases just the key it was given. It is let
  // go before the shoulder button, which then steps forward from G to A.
  engine->input().pressKey("Left Shift");
  key("Tab");
  EXPECT_EQ(focus(), "A");
  key("Tab");
  EXPECT_EQ(focus(), "G") << "wraps backwards too";
  engine->input().releaseKey("Left Shift");
  pad("rightshoulder");
  EXPECT_EQ(focus(), "A");
}

TEST_F(FocusGrid, SubmitClicksTheFocusedButton) {
  frames(1);
  ASSERT_TRUE(ui().setFocus(buttons["E"]));
  // Each of the three inputs must add exactly one click on E, so a press that clicked twice would
  // show up as a longer list.
  key("Return");
  key("Space");
  pad("a");
  EXPECT_EQ(clicks, (std::vector<std::string>{"E", "E", "E"}));
  key("Escape");  // back: nothing here answers it
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(FocusGrid, HeldDirectionRepeatsOnRealTimeEvenWhilePaused) {
  frames(1);
  ASSERT_TRUE(ui().setFocus(buttons["A"]));
  // With the time scale at 0 game time stands still, so any repeat seen below must be counted in
  // real time.
  Env::time().setTimeScale(0.f);
  engine->input().pressKey("Tab");  // Tab does not repeat; the arrows do
  engine->input().pressKey("Right");
  frames(1);
  EXPECT_EQ(focus(), "C") << "Tab to B, then Right to C";
  engine->input().releaseKey("Tab");
  engine->input().releaseKey("Right");
  frames(1);
  // The keys were released and a frame has passed, so the next press starts its own repeat delay.
  ASSERT_TRUE(ui().setFocus(buttons["A"]));
  engine->input().pressKey("Down");
  frames(1);
  EXPECT_EQ(focus(), "D");
  // Held: nothing until the delay, then one step per interval.
  seconds(FocusNavigator::kRepeatDelay - 0.05);
  EXPECT_EQ(focus(), "D");
  // The waits add up to 0.05 s past the delay, enough for the first repeat to move from D to G.
  // Nothing lies below G, so a further repeat could not change the result.
  seconds(0.1);
  EXPECT_EQ(focus(), "G");
  engine->input().releaseKey("Down");
  frames(1);
  ASSERT_TRUE(ui().setFocus(buttons["A"]));
  engine->input().pressKey("Right");
  frames(1);
  seconds(FocusNavigator::kRepeatDelay + FocusNavigator::kRepeatInterval + 0.01);
  EXPECT_EQ(focus(), "C") << "B at once, C at the first repeat, then the edge";
}

TEST_F(FocusGrid, FirstFocusPrefersTheMarkedButtonAndTheTopCanvas) {
  // Set before the first frame, since that is when the starting focus is picked; without the mark
  // it would be A.
  buttons["F"]->defaultFocus = true;
  frames(1);
  EXPECT_EQ(focus(), "F");
  // A canvas above without a cover: its button is where the focus starts, the rest stay reachable.
  GameObject* toast = canvas("Toast", 5);
  button("Dismiss", toast, {1100, 650}, {120, 60});
  ui().setFocus(nullptr);  // refused: the focus stays
  EXPECT_EQ(focus(), "F");
  // Switching off the focused button forces a new choice in the next frame. The menu still has A
  // to E and G to offer, yet the canvas with the higher sorting order wins.
  buttons["F"]->gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(focus(), "Dismiss");
}

// Escape and B go to the topmost dialog's close button; the focus follows the dialogs down and
// comes back to the button that had it before they opened.
TEST_F(FocusNavigation, EscapeClosesTheTopDialogAndTheFocusComesBack) {
  GameObject* menu = canvas("Menu");
  button("Play", menu, {640, 400});
  Button* options = button("Options", menu, {640, 200});
  GameObject* layer = canvas("Dialogs", 10);
  // The inner listener takes d by value because it runs long after closer() has returned. The
  // click is recorded before the dialog is switched off, as button() added its listener first.
  auto closer = [&](const char* name, GameObject* d) {
    Button* close = button(name, d, {640, 300});
    close->onClick.addListener([d] { d->setActive(false); });
    close->gameObject().addComponent<ButtonShortcut>()->action = "back";
    return close;
  };
  GameObject* first = dialog("First", layer);
  closer("CloseFirst", first);
  GameObject* second = dialog("Second", layer);
  closer("CloseSecond", second);
  button("Ok", second, {640, 500})->defaultFocus = true;
  // Both dialogs start closed, so the focus can be put on Options. Play is higher in the menu and
  // would come first in reading order, so a later return to Options shows the old focus was
  // remembered.
  first->setActive(false);
  second->setActive(false);
  frames(1);
  ASSERT_TRUE(ui().setFocus(options));

  first->setActive(true);
  frames(1);
  EXPECT_EQ(focus(), "CloseFirst");
  // First stays open beneath Second, so two buttons now carry the "back" action and the upper
  // dialog's must be the one that answers.
  second->setActive(true);
  frames(1);
  EXPECT_EQ(focus(), "Ok") << "its marked button";

  key("Escape");
  EXPECT_EQ(clicks, std::vector<std::string>{"CloseSecond"});
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(first->activeSelf()) << "one press closes one dialog";
  EXPECT_EQ(focus(), "CloseFirst");
  pad("b");
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(focus(), "Options") << "back where it was before the dialogs";
  // Both close buttons are now inactive with their dialogs, so a further press adds no click.
  key("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"CloseSecond", "CloseFirst"}));
}

// On a slider Left and Right change the value and leave the focus alone, while Up and Down still
// move between controls.
TEST_F(FocusNavigation, FocusedSliderStepsWithLeftAndRight) {
  GameObject* menu = canvas("Menu");
  auto* volume = box("Volume", menu, {640, 400}, {400, 40})->addComponent<Slider>();
  volume->maxValue = 1.f;
  volume->value(0.5f);
  auto* quality = box("Quality", menu, {640, 300}, {400, 40})->addComponent<Slider>();
  quality->maxValue = 3.f;
  quality->wholeNumbers = true;
  button("Done", menu, {640, 150});
  frames(1);
  EXPECT_EQ(focus(), "Volume");
  key("Right");
  EXPECT_FLOAT_EQ(volume->value(), 0.6f);
  // One step is 0.1 on this slider: 0.5 went up to 0.6, and three steps down, two by key and one
  // by D-pad, give 0.3. The tolerance allows for rounding in the repeated sums.
  key("Left");
  key("Left");
  pad("dpleft");
  EXPECT_NEAR(volume->value(), 0.3f, 1e-5f);
  key("Return");  // nothing to click on a slider
  EXPECT_NEAR(volume->value(), 0.3f, 1e-5f);
  key("Down");
  EXPECT_EQ(focus(), "Quality");
  // Five presses are more than the range can hold, so the value has to stop at 3 and not run past
  // it or wrap.
  for (int i = 0; i < 5; ++i) key("Right");
  EXPECT_FLOAT_EQ(quality->value(), 3.f) << "whole steps, clamped at the end";
  key("Down");
  key("Return");
  EXPECT_EQ(clicks, std::vector<std::string>{"Done"});
  EXPECT_NEAR(volume->value(), 0.3f, 1e-5f);
}

TEST_F(FocusNavigation, RingShowsTheFocusUntilThePointerIsUsed) {
  GameObject* menu = canvas("Menu");
  button("Play", menu, {640, 400});
  button("Quit", menu, {640, 200});
  frames(1);
  auto ring = ui().focusRing();
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->rect, ui().screenRect(*scene->findPath("/Menu/Play")));

  ui().pointerDown({10, 10});  // on nothing
  ui().pointerUp({10, 10});
  EXPECT_FALSE(ui().focusRing());
  EXPECT_EQ(focus(), "Play") << "the focus stays, only its ring hides";
  // One press does both jobs: it brings the ring back and moves the focus, so no key is wasted on
  // waking the ring.
  key("Down");
  ASSERT_TRUE(ui().focusRing());
  EXPECT_EQ(focus(), "Quit");

  // A press on a button gives it the focus for the keys that follow.
  ui().pointerDown({640, 400});
  EXPECT_EQ(focus(), "Play");
  ui().pointerUp({640, 400});
  key("Return");
  // The first entry comes from the pointer's press and release on Play, the second from Return on
  // the focus that press gave it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

// The only button is not navigable, so there is no candidate at all. Asking for it directly
// through setFocus() is refused as well.
TEST_F(FocusNavigation, NoFocusWhereNothingCanTakeIt) {
  GameObject* hud = canvas("Hud");
  Button* pause = button("Pause", hud, {1165, 662});
  pause->navigable = false;  // a play control answers its own keys
  frames(1);
  EXPECT_EQ(focus(), "none");
  EXPECT_FALSE(ui().focusRing());
  key("Return");
  key("Down");
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(ui().setFocus(pause));
}

// A locked level: its Button switched off, so it ignores clicks, takes no focus and draws in
// its disabled colour.
TEST_F(FocusNavigation, SwitchedOffButtonLooksDisabledAndTakesNoFocus) {
  GameObject* menu = canvas("Menu");
  Button* open = button("Open", menu, {400, 400});
  Button* locked = button("Locked", menu, {800, 400});
  locked->disabledColor = {0.4f, 0.4f, 0.4f, 0.8f};
  locked->setEnabled(false);
  frames(1);
  std::map<std::string, glm::vec4> tint;
  // Keyed by object name, which works because the two buttons are named differently; items sharing
  // a name would overwrite each other.
  for (const auto& item : ui().drawList(*scene)) tint[item.object->name] = item.tint;
  EXPECT_EQ(tint["Open"], open->normalColor);
  EXPECT_EQ(tint["Locked"], locked->disabledColor);
  // Locked lies straight to the right and is the only other button, so the focus has nowhere to go
  // and stays on Open.
  key("Right");
  EXPECT_EQ(focus(), "Open");
  EXPECT_FALSE(ui().setFocus(locked));
  EXPECT_FALSE(ui().clickAt({800, 400}));
}

}  // namespace
}  // namespace od::test
