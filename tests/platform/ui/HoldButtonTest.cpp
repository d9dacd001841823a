/*
 * Presses on-screen hold buttons with the pointer and reads the virtual axis they feed. Both
 * buttons and the key binding name the same axis, so the tests can check who sets it when several
 * could. Pointer calls are followed by a frame before the axis is read, whereas disabling a held
 * button is expected to clear it at once.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VirtualAxisKeys.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Two hold buttons working one axis: "Up" (+1) at (100, 100), "Down" (-1) at (300, 100), each
// 100 x 100 on a canvas whose units are screen pixels.
class HoldButtonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = make("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    up = hold("Up", {100, 100}, 1.f);
    down = hold("Down", {300, 100}, -1.f);
    frames(1);
  }
  // With anchors at the lower left, a button at (100, 100) covers 50 to 150 each way and one at
  // (300, 100) starts at x = 250, so no point presses both.
  HoldButton* hold(const char* name, glm::vec2 at, float value) {
    GameObject* go = make(name, canvas);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = {100, 100};
    go->addComponent<Image>();
    auto* b = go->addComponent<HoldButton>();
    b->axis = "ExcvatorArm";
    b->value = value;
    return b;
  }
  float axis() { return engine->input().virtualAxis("ExcvatorArm"); }
  UISystem& ui() { return Env::ui(); }

  GameObject* canvas = nullptr;
  HoldButton* up = nullptr;
  HoldButton* down = nullptr;
};

// Three frames pass with the pointer still, to show the value is kept up and not just given on the
// frame of the press.
TEST_F(HoldButtonTest, HoldsItsValueWhilePressedAndReleasesToZero) {
  ui().pointerDown({100, 100});
  frames(3);
  EXPECT_TRUE(up->held());
  EXPECT_FLOAT_EQ(axis(), 1.f);
  ui().pointerUp({100, 100});
  frames(1);
  EXPECT_FALSE(up->held());
  EXPECT_FLOAT_EQ(axis(), 0.f);

  ui().pointerDown({300, 100});
  frames(1);
  EXPECT_FLOAT_EQ(axis(), -1.f);  // the idle partner does not overwrite it
  ui().pointerUp({300, 100});
  frames(1);
  EXPECT_FLOAT_EQ(axis(), 0.f);
}

TEST_F(HoldButtonTest, SlidingOffReleasesAndAPressFromElsewhereDoesNotHold) {
  ui().pointerDown({100, 100});
  frames(1);
  ui().pointerMove({600, 400});
  frames(1);
  EXPECT_FLOAT_EQ(axis(), 0.f);
  // Ends the first press, so the next one truly begins on empty space before it slides onto the
  // button.
  ui().pointerUp({600, 400});
  frames(1);

  ui().pointerDown({600, 400});
  frames(1);
  ui().pointerMove({100, 100});
  frames(1);
  EXPECT_FALSE(up->held());
  EXPECT_FLOAT_EQ(axis(), 0.f);
}

TEST_F(HoldButtonTest, DisablingWhileHeldReleasesAndBoundKeysStillWin) {
  ui().pointerDown({100, 100});
  frames(1);
  up->setEnabled(false);
  EXPECT_FLOAT_EQ(axis(), 0.f);
  // The pointer is lifted while the button is off, so switching it on again starts with no press
  // left over.
  ui().pointerUp({100, 100});
  up->setEnabled(true);

  auto* keys = make("Keys")->addComponent<VirtualAxisKeys>();
  keys->axis = "ExcvatorArm";
  keys->positiveKey = "W";
  keys->negativeKey = "S";
  keys->setEnabled(false);
  keys->setEnabled(true);  // binds with the fields set
  ui().pointerDown({100, 100});
  // Both sources are now active: the button asks for +1 and S for -1, and the key decides. The
  // pointer is never lifted, so once S is released the button's +1 shows again.
  engine->input().pressKey("S");
  frames(1);
  EXPECT_FLOAT_EQ(axis(), -1.f);
  engine->input().releaseKey("S");
  frames(1);
  EXPECT_FLOAT_EQ(axis(), 1.f);
}

}  // namespace
}  // namespace od::test
