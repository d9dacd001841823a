#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VirtualStick.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Stands in for the on-foot player: two float fields the stick writes by name.
class StickReader final : public Component {
  OD_COMPONENT(StickReader)
 public:
  float Horizontal = 0.f;
  float Vertical = 0.f;
  void reflect(Reflector& r) override {
    r.field("Horizontal", Horizontal);
    r.field("Vertical", Vertical);
  }
};

// A 200 x 200 stick centred at (200, 200) on a 1280 x 720 canvas: canvas units are pixels and
// full deflection is 100 px from the centre.
class VirtualStickTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* canvas = make("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    GameObject* go = make("Stick", canvas);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {200, 200};
    rt->sizeDelta = {200, 200};
    go->addComponent<Image>();
    GameObject* knob = make("Knob", go);
    knob_ = knob->addComponent<RectTransform>();
    knob_->sizeDelta = {60, 60};
    knob->addComponent<Image>();
    reader = make("Player")->addComponent<StickReader>();
    stick = go->addComponent<VirtualStick>();
    stick->handle = knob_;
    stick->target = &reader->gameObject();
    stick->targetComponent = "StickReader";
    frames(1);
  }
  UISystem& ui() { return Env::ui(); }
  glm::vec2 axes() {
    return {engine->input().virtualAxis("Horizontal"), engine->input().virtualAxis("Vertical")};
  }
  void expectAxes(glm::vec2 v) {
    EXPECT_NEAR(axes().x, v.x, 1e-4f);
    EXPECT_NEAR(axes().y, v.y, 1e-4f);
    EXPECT_NEAR(reader->Horizontal, v.x, 1e-4f);
    EXPECT_NEAR(reader->Vertical, v.y, 1e-4f);
  }

  VirtualStick* stick = nullptr;
  StickReader* reader = nullptr;
  RectTransform* knob_ = nullptr;
};

TEST_F(VirtualStickTest, DraggingWritesTheAxesAndTheTargetFieldsAndReleasingZeroesThem) {
  struct Step {
    glm::vec2 pointer;
    glm::vec2 expected;
  };
  const Step drag[] = {
      {{200, 200}, {0, 0}},        // centre
      {{205, 200}, {0, 0}},        // inside the dead zone
      {{300, 200}, {1, 0}},        // full right
      {{200, 150}, {0, -0.5f}},    // half down
      {{250, 250}, {0.5f, 0.5f}},  // diagonal
      {{600, 200}, {1, 0}},        // far outside: clamped to full deflection
      {{200, 900}, {0, 1}},
  };
  ui().pointerDown(drag[0].pointer);
  for (const Step& s : drag) {
    SCOPED_TRACE(testing::Message() << s.pointer.x << ", " << s.pointer.y);
    ui().pointerMove(s.pointer);
    frames(1);
    EXPECT_TRUE(stick->held());
    expectAxes(s.expected);
  }
  EXPECT_FLOAT_EQ(knob_->anchoredPosition.y, 100.f);  // the knob follows, radius away at most
  ui().pointerUp({200, 900});
  frames(1);
  EXPECT_FALSE(stick->held());
  expectAxes({0, 0});
  EXPECT_EQ(knob_->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(VirtualStickTest, APressThatBeganElsewhereNeverMovesIt) {
  ui().pointerDown({900, 500});
  frames(1);
  ui().pointerMove({300, 200});
  frames(1);
  EXPECT_FALSE(stick->held());
  expectAxes({0, 0});
}

TEST_F(VirtualStickTest, DisablingItWhileHeldPutsTheAxesBack) {
  ui().pointerDown({290, 200});  // the rect's right edge (300) is outside it
  frames(1);
  expectAxes({0.9f, 0});
  stick->setEnabled(false);
  expectAxes({0, 0});
  EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace od::test
