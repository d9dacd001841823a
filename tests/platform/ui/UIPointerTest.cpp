/*
 * Drives UISystem with pointer positions and checks which button or slider takes them. Fixture
 * helpers place boxes by their centre, and each button they make writes its name to clicks, which
 * shows both that a click fired and in what order. clickAt hits whatever is on top at a point,
 * while clickObject aims at one object and explains a refusal in a string. pointerDown,
 * pointerMove and pointerUp are the separate steps of a press or drag and share its state from one
 * call to the next. The same fixture serves the tests of click events and slider values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Screen and canvases at 1280x720, so canvas units are screen pixels here.
class UIPointer : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Env::setUi(&ui);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The UISystem dies with the fixture, so the pointer in Env must not outlive this call.
    Env::setUi(nullptr);
  }

  GameObject* canvas(const std::string& name, int order = 0) {
    GameObject* go = make(name);
    go->addComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // A `size` box centred at `center`, measured from its parent's lower-left corner.
  GameObject* box(const std::string& name, GameObject* parent, glm::vec2 center,
                  glm::vec2 size = {100, 50}) {
    GameObject* go = make(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    // With both anchors on one point there is no span to add, so sizeDelta is the whole size, and
    // anchoredPosition is the place of the pivot, which stays at the centre.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return go;
  }
  Button* button(const std::string& name, GameObject* parent, glm::vec2 center = kMid,
                 glm::vec2 size = {100, 50}) {
    GameObject* go = box(name, parent, center, size);
    go->addComponent<Image>();
    auto* b = go->addComponent<Button>();
    // The name is captured by copy because the listener runs after this helper has returned;
    // clicks belongs to the fixture and lasts as long as the test.
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A full-size Image over its parent.
  Image* panel(const std::string& name, GameObject* parent) {
    // Made after its siblings, the panel comes later in the hierarchy and so lies on top of them.
    GameObject* go = make(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return go->addComponent<Image>();
  }
  // Gives "none" for a null result. That can mean that no button is there or that whatever lies on
  // top takes no click, and the tests use it for both.
  std::string topButton(glm::vec2 at = kMid) {
    Button* b = ui.buttonAt(at);
    return b ? b->name() : "none";
  }

  static constexpr glm::vec2 kMid{640, 360};
  UISystem ui;
  std::vector<std::string> clicks;
};

struct OrderCase {
  const char* name;
  int first;   // sortingOrder of the canvas earlier in the hierarchy
  int second;  // of the later one
  const char* top;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class UICanvasOrder : public UIPointer, public ::testing::WithParamInterface<OrderCase> {};

// Both buttons have the same place and size, so only the order of their canvases decides. The
// lookup and the click are checked against the same name, so the two must agree.
TEST_P(UICanvasOrder, HigherSortingOrderWinsThenLaterInHierarchy) {
  button("A", canvas("First", GetParam().first));
  button("B", canvas("Second", GetParam().second));
  EXPECT_EQ(topButton(), GetParam().top);
  EXPECT_TRUE(ui.clickAt(kMid));
  EXPECT_EQ(clicks, std::vector<std::string>{GetParam().top});
}

// The larger number lies on top, below zero too: -1 beats -2.
INSTANTIATE_TEST_SUITE_P(Cases, UICanvasOrder,
                         ::testing::Values(OrderCase{"TieLaterOnTop", 0, 0, "B"},
                                           OrderCase{"FirstHigher", 5, 0, "A"},
                                           OrderCase{"SecondHigher", 0, 5, "B"},
                                           OrderCase{"Negative", -1, -2, "A"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPointer, InsideACanvasLaterInDepthFirstOrderIsOnTop) {
  GameObject* c = canvas("Canvas");
  // Holder spans 440 to 840 across and 160 to 560 up, so a child centred at 200,200 inside it
  // lands on 640,360 of the canvas.
  GameObject* holder = box("Holder", c, kMid, {400, 400});
  button("Inner", holder, {200, 200});             // x 590..690: a child of the earlier sibling...
  Button* later = button("Later", c, {700, 360});  // x 650..750: ...lies under the later one
  const glm::vec2 both{670, 360};
  EXPECT_EQ(topButton(both), "Later");
  // Later now comes before Holder among the siblings, so Holder's child is reached after it and
  // lies on top.
  later->transform().setAsFirstSibling();
  EXPECT_EQ(topButton(both), "Inner");
  EXPECT_EQ(topButton({720, 360}), "Later") << "where only one lies, that one takes it";
  EXPECT_EQ(topButton({600, 360}), "Inner");
  EXPECT_EQ(topButton({640, 500}), "none") << "Holder has no graphic and no button";
}

TEST_F(UIPointer, OverlayPanelBlocksTheButtonUnderItButNotItsOwnLabel) {
  GameObject* c = canvas("Canvas");
  Button* play = button("Play", c);
  GameObject* label = make("Label", &play->gameObject());
  label->addComponent<RectTransform>();
  label->addComponent<Text>()->text = "Play";
  EXPECT_EQ(topButton(), "Play") << "a label belongs to its button";

  // The overlay is no button, yet as the topmost graphic it takes the pointer, and the search does
  // not go on to Play beneath it.
  Image* overlay = panel("Overlay", c);
  std::string why;
  EXPECT_EQ(topButton(), "none");
  EXPECT_FALSE(ui.clickAt(kMid));
  EXPECT_FALSE(ui.clickObject(play->gameObject(), &why));
  EXPECT_NE(why.find("/Canvas/Play is covered by /Canvas/Overlay"), std::string::npos) << why;
  EXPECT_TRUE(clicks.empty());

  // With raycastTarget off the pointer goes through the image; an inactive object, tried next,
  // does not cover anything either.
  overlay->raycastTarget = false;
  EXPECT_TRUE(ui.clickObject(play->gameObject(), &why)) << why;
  overlay->raycastTarget = true;
  overlay->gameObject().setActive(false);
  EXPECT_TRUE(ui.clickObject(play->gameObject(), &why)) << why;
  // One entry for each of the two accepted calls; the refused ones before them added nothing.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));

  // A text drawn above that is not part of the button blocks it as well.
  GameObject* caption = box("Caption", c, kMid, {300, 100});
  caption->addComponent<Text>()->text = "Hello";
  EXPECT_FALSE(ui.clickObject(play->gameObject(), &why));
  EXPECT_NE(why.find("covered by /Canvas/Caption"), std::string::npos) << why;
}

// The spoil function makes one change to the button, and why is a fragment of the message that
// this change must give. A plain function pointer accepts only lambdas without captures, so each
// change has to reach what it needs through the Button.
struct RefusalCase {
  const char* name;
  void (*spoil)(Button& button);
  const char* why;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class UIRefusals : public UIPointer, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UIRefusals, ButtonTakesNoClick) {
  GameObject* c = canvas("Canvas");
  // Holder has no size and sits at the canvas origin, so kMid is the same point for the button as
  // for the canvas. It also gives ParentInactive a parent to switch off that is not the canvas
  // itself.
  Button* b = button("Top", box("Holder", c, {0, 0}, {0, 0}), kMid);
  GetParam().spoil(*b);
  // The same state is tried by point and by object: the first only reports failure, the second
  // must also give the matching cause.
  EXPECT_FALSE(ui.clickAt(kMid));
  std::string why;
  EXPECT_FALSE(ui.clickObject(b->gameObject(), &why));
  EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
  EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIRefusals,
    ::testing::Values(
        RefusalCase{"NotInteractable", [](Button& b) { b.interactable = false; },
                    "is not interactable"},
        RefusalCase{"ComponentDisabled", [](Button& b) { b.setEnabled(false); },
                    "has its Button disabled"},
        RefusalCase{"ObjectInactive", [](Button& b) { b.gameObject().setActive(false); },
                    "is inactive"},
        RefusalCase{"ParentInactive",
                    [](Button& b) { b.transform().parent()->gameObject().setActive(false); },
                    "is inactive"},
        RefusalCase{"CanvasHidden",
                    [](Button& b) {
                      // The tree in this test starts at the canvas, so root() is the canvas
                      // object.
                      b.transform().root().gameObject().getComponent<Canvas>()->setEnabled(false);
                    },
                    "is on a hidden canvas"},
        RefusalCase{"NotLaidOut",
                    [](Button& b) {
                      // Under a plain object, which has no rect to lay it out in.
                      GameObject* plain =
                          b.gameObject().scene()->createObject("Plain", &b.transform().root());
                      // The button keeps its RectTransform, but Plain now stands between it and
                      // the canvas and breaks the chain of rects it would be laid out through.
                      b.transform().setParent(&plain->transform(), false);
                    },
                    "is not laid out"},
        RefusalCase{"OffScreen",
                    [](Button& b) {
                      // At 100 px wide around x = 2000 the button spans 1950 to 2050, past the
                      // right edge of the screen at 1280.
                      b.getComponent<RectTransform>()->anchoredPosition = {2000, 360};
                    },
                    "lies off the screen"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covering and taking a click are separate matters: the image decides what is covered, the Button
// whether a click is accepted. A button that takes no clicks therefore keeps Below out of reach
// until its image stops catching the pointer.
TEST_F(UIPointer, NonInteractableOrDisabledButtonsOnTop) {
  GameObject* c = canvas("Canvas");
  button("Below", c);
  Button* top = button("Top", c);
  top->interactable = false;
  EXPECT_EQ(topButton(), "none") << "a greyed-out button still covers what lies under it";
  top->interactable = true;
  top->setEnabled(false);
  EXPECT_EQ(topButton(), "none") << "its image still covers";
  top->getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(topButton(), "Below");
  top->gameObject().setActive(false);
  EXPECT_EQ(topButton(), "Below");
}

TEST_F(UIPointer, CanvasGroupsLockOrLetThroughTheirSubtree) {
  GameObject* c = canvas("Canvas");
  button("Below", c);
  GameObject* dialog = box("Dialog", c, kMid, {400, 300});
  Button* ok = button("Ok", dialog, {200, 150});
  // The steps below build on one another: each changes one setting of this group and keeps the
  // rest, so their order matters.
  auto* group = dialog->addComponent<CanvasGroup>();
  std::string why;

  group->alpha = 0.f;  // invisible, still in the way
  EXPECT_EQ(topButton(), "Ok");

  group->interactable = false;
  EXPECT_EQ(topButton(), "none") << "locked, and still covering Below";
  EXPECT_FALSE(ui.clickObject(ok->gameObject(), &why));
  EXPECT_NE(why.find("is not interactable"), std::string::npos) << why;

  // Turning interactable off locked the buttons inside but left them in the way; turning
  // blocksRaycasts off takes them out of the pointer's path.
  group->blocksRaycasts = false;
  EXPECT_EQ(topButton(), "Below") << "the pointer passes through the dialog";
  group->interactable = true;
  // Ok may be used again, but the pointer no longer reaches it, so the reason changes from not
  // interactable to covered.
  EXPECT_FALSE(ui.clickObject(ok->gameObject(), &why));
  EXPECT_NE(why.find("covered by /Canvas/Below"), std::string::npos) << why;

  // A disabled group has no effect whatever its fields say: Ok is hit again although
  // blocksRaycasts is still false.
  group->setEnabled(false);
  EXPECT_TRUE(ui.clickObject(ok->gameObject(), &why)) << why;
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

  // A group above the canvas object reaches into the canvas too.
  group->setEnabled(true);
  // With this the dialog's own group allows clicks on Ok again, so the lock checked at the end can
  // only come from Outer.
  group->blocksRaycasts = true;
  GameObject* outer = make("Outer");
  c->transform().setParent(&outer->transform(), false);
  outer->addComponent<CanvasGroup>()->interactable = false;
  EXPECT_EQ(topButton(), "none");
}

TEST_F(UIPointer, AClickIsAPressAndAReleaseOverTheSameButton) {
  GameObject* c = canvas("Canvas");
  Button* a = button("A", c, {300, 360});
  Button* b = button("B", c, {900, 360});

  // The press is tied to A until the release. Moving away only takes off the pressed look, and B
  // does not take the press over when the pointer arrives there.
  ui.pointerDown({300, 360});
  EXPECT_TRUE(a->pressed());
  ui.pointerMove({900, 360});
  EXPECT_FALSE(a->pressed()) << "pressed looks only while the pointer stays over it";
  EXPECT_FALSE(b->pressed());
  EXPECT_FALSE(ui.pointerUp({900, 360}));
  EXPECT_TRUE(clicks.empty()) << "pressed on A, released on B: no click";

  // Leaving and coming back keeps the press alive: 310,365 lies inside A, which spans 250 to 350
  // across and 335 to 385 up.
  ui.pointerDown({300, 360});
  ui.pointerMove({900, 360});
  ui.pointerMove({310, 365});
  EXPECT_TRUE(a->pressed());
  EXPECT_TRUE(ui.pointerUp({310, 365}));
  EXPECT_FALSE(a->pressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  // The release before this one used up the press, so this one has nothing to complete.
  EXPECT_FALSE(ui.pointerUp({900, 360})) << "a release without a press";
  ui.pointerDown({640, 100});  // on nothing
  EXPECT_FALSE(ui.pointerUp({900, 360}));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UIPointer, ClickListenersFromCodeAndFromTheScene) {
  Button* b = button("B", canvas("Canvas"));
  int scenePresses = 0;
  // A scene call on a component operation: Button's own Click would recurse, use a second one.
  Button* target = button("Target", &b->gameObject(), {-1000, -1000});
  // Target already records its name through button(), so one click on it both adds "Target" to
  // clicks and raises this counter. It lies off the screen, so the clicks at kMid can reach it
  // only through B's list.
  target->onClick.addListener([&] { ++scenePresses; });
  // A scene call is described by an object, the name of a component on it and the name of the
  // operation to run.
  b->onClick.calls.push_back({Ref<GameObject>(&target->gameObject()), "Button", "Click", {}});
  ASSERT_TRUE(ui.clickAt(kMid));
  EXPECT_EQ(scenePresses, 1);
  // Calls from the scene's list run before listeners added in code, even though B's listener was
  // added first.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Target", "B"}));

  b->onClick.removeAllListeners();  // code listeners go, the scene's call stays
  ASSERT_TRUE(ui.clickAt(kMid));
  EXPECT_EQ(scenePresses, 2);
  // Only Target adds an entry this time: 2 + 1 = 3.
  EXPECT_EQ(clicks.size(), 3u);

  b->onClick.removeAllCalls();  // rebinding from code drops the scene's list as well
  b->onClick.addListener([this] { clicks.push_back("Rebound"); });
  ASSERT_TRUE(ui.clickAt(kMid));
  // The counter stays at 2 because the list that led to Target is now empty.
  EXPECT_EQ(scenePresses, 2);
  EXPECT_EQ(clicks.back(), "Rebound");
}

struct SliderCase {
  const char* name;
  float minValue, maxValue;
  bool whole;
  float set;
  float expected;
  int events;  // onValueChanged raised (the slider starts at its min)
};
void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

class UISliderValues : public UIPointer, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(UISliderValues, SettingClampsRoundsAndNotifiesOnChange) {
  const SliderCase& p = GetParam();
  Slider* s = box("S", canvas("Canvas"), kMid, {200, 20})->addComponent<Slider>();
  s->minValue = p.minValue;
  s->maxValue = p.maxValue;
  s->wholeNumbers = p.whole;
  // Puts the slider at its min before the listener is attached, so events counts only what the
  // calls below raise.
  s->setValueWithoutNotify(p.minValue);
  int events = 0;
  s->onValueChanged.addListener([&] { ++events; });
  s->value(p.set);
  EXPECT_FLOAT_EQ(s->value(), p.expected);
  s->value(p.set);  // the same again changes nothing
  EXPECT_EQ(events, p.events);
}

// Events depend on the value kept, not on the one asked for: BelowMin turns -5 into 2, where the
// slider already stood, so none is raised. WholeRounds keeps 4 for 3.6. ReversedRange has its min
// above its max, and 0.5 is still accepted between the two ends. NaN is ignored: the value stays 0
// and no event comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, UISliderValues,
    ::testing::Values(SliderCase{"Inside", 0, 1, false, 0.25f, 0.25f, 1},
                      SliderCase{"AboveMax", 0, 1, false, 3.f, 1.f, 1},
                      SliderCase{"BelowMin", 2, 10, false, -5.f, 2.f, 0},
                      SliderCase{"WholeRounds", 0, 10, true, 3.6f, 4.f, 1},
                      SliderCase{"WholeClampsFirst", 0, 10, true, 12.4f, 10.f, 1},
                      SliderCase{"ReversedRange", 1, 0, false, 0.5f, 0.5f, 1},
                      SliderCase{"NotANumber", 0, 1, false, std::numeric_limits<float>::quiet_NaN(),
                                 0.f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPointer, DraggingAlongTheSliderSetsItsValue) {
  GameObject* c = canvas("Canvas");
  // This object has no graphic of its own, yet its Slider takes the pointer anywhere in the rect.
  GameObject* go = box("Crane", c, kMid, {400, 40});  // x from 440 to 840
  GameObject* handle = box("Handle", go, {0, 20}, {20, 40});
  handle->addComponent<Image>();
  auto* s = go->addComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 100;
  s->handleRect = handle->getComponent<RectTransform>();
  std::vector<float> seen;
  s->onValueChanged.addListener([&] { seen.push_back(s->value()); });

  // The value follows the pointer's x across the rect: (540 - 440) / 400 is 0.25, which is 25 on
  // the range 0 to 100.
  ui.pointerDown({540, 360});  // a quarter of the way
  EXPECT_FLOAT_EQ(s->value(), 25.f);
  // The slider spans 340 to 380 up, so y = 400 is outside it and the drag still goes on. Past the
  // right end, at x = 2000, the value is held at the max.
  ui.pointerMove({740, 400});  // the height does not matter once dragging
  EXPECT_FLOAT_EQ(s->value(), 75.f);
  ui.pointerMove({2000, 360});
  EXPECT_FLOAT_EQ(s->value(), 100.f);
  // The slider moves its handle through the anchors; at the max they sit on the right end, which
  // centres the handle on x = 840.
  EXPECT_FLOAT_EQ(handle->getComponent<RectTransform>()->anchorMin.x, 1.f);
  ui.pointerUp({2000, 360});
  ui.pointerMove({440, 360});  // released: no more dragging
  EXPECT_EQ(seen, (std::vector<float>{25.f, 75.f, 100.f}));

  // The handle now spans 830 to 850 and lies over the slider at this point. The press there gives
  // (835 - 440) / 400 of the range, or 98.75.
  EXPECT_EQ(ui.sliderAt({835, 360}), s) << "the handle's image passes the pointer on";
  ui.pointerDown({835, 360});
  ui.pointerUp({835, 360});
  EXPECT_FLOAT_EQ(s->value(), 98.75f);

  s->interactable = false;
  // A press at the left end would otherwise set 0. Turning interactable off stops the pointer but
  // not the setter.
  ui.pointerDown({440, 360});
  ui.pointerUp({440, 360});
  EXPECT_FLOAT_EQ(s->value(), 98.75f);
  s->value(10.f);  // code still sets it
  EXPECT_FLOAT_EQ(s->value(), 10.f);
}

}  // namespace
}  // namespace od::test
