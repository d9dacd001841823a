#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFade.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

constexpr float kQuarter = 0.25f;  // frames that add up exactly

// A game screen with a high-order canvas and a full-screen button, under a fade, at time
// scale 0 (the fade must not care).
class ScreenFades : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* menu = make("Menu");
    menu->addComponent<Canvas>()->sortingOrder = 30000;
    GameObject* go = make("Play", menu);
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    go->addComponent<Image>();
    go->addComponent<Button>()->onClick.addListener([this] { ++clicks; });
    // Made after the menu, so it is not on top merely by coming first or last.
    fade = ScreenFade::main();
    engine->time().setTimeScale(0.f);
  }
  void quarters(int n) { frames(n, kQuarter); }
  // The last drawn item and its alpha; "" when nothing is drawn.
  std::string topItem(float* alpha = nullptr) {
    std::vector<UISystem::DrawItem> items = engine->ui().drawList(*scene);
    if (items.empty()) return "";
    if (alpha) *alpha = items.back().alpha * items.back().image->color.w;
    return items.back().object->name;
  }

  ScreenFade* fade = nullptr;
  int clicks = 0;
};

TEST_F(ScreenFades, CoversAndUncoversOnRealTimeAboveEveryCanvas) {
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(ScreenFade::main(), fade) << "one fade per scene";
  EXPECT_EQ(topItem(), "Play") << "a clear screen draws no cover";

  int covered = 0;
  fade->cover(1.f, [&] { ++covered; });
  quarters(2);
  float alpha = 0.f;
  EXPECT_EQ(topItem(&alpha), "ScreenFadeCover");
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(fade->coverage(), 0.5f, 1e-4f);
  quarters(1);
  EXPECT_EQ(covered, 0);
  quarters(1);
  EXPECT_EQ(covered, 1) << "at 1 s of real time, with the game paused";
  EXPECT_FLOAT_EQ(fade->coverage(), 1.f);
  EXPECT_FALSE(fade->isFading());
  quarters(4);
  EXPECT_EQ(covered, 1) << "once";
  topItem(&alpha);
  EXPECT_FLOAT_EQ(alpha, 1.f);

  int uncovered = 0;
  fade->uncover(2.f, [&] { ++uncovered; });
  quarters(2);
  EXPECT_NEAR(fade->coverage(), 0.75f, 1e-4f);
  quarters(6);
  EXPECT_EQ(uncovered, 1);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(topItem(), "Play") << "cleared again";
}

TEST_F(ScreenFades, TheCoverTakesThePointerWhileItShows) {
  const glm::vec2 mid{640, 360};
  fade->cover(1.f);
  quarters(1);
  EXPECT_FALSE(engine->ui().clickAt(mid)) << "a quarter covered already blocks";
  EXPECT_EQ(clicks, 0);
  fade->uncover(0.f);
  quarters(1);
  EXPECT_TRUE(engine->ui().clickAt(mid));
  EXPECT_EQ(clicks, 1);

  fade->blocksPointer = false;
  fade->cover(0.f);
  quarters(1);
  EXPECT_TRUE(engine->ui().clickAt(mid)) << "blocksPointer off lets clicks through";
}

TEST_F(ScreenFades, ANewFadeReplacesTheRunningOneAndItsCallback) {
  std::vector<std::string> calls;
  fade->cover(1.f, [&] { calls.push_back("cover"); });
  quarters(2);
  fade->uncover(0.5f, [&] { calls.push_back("uncover"); });
  quarters(1);
  EXPECT_NEAR(fade->coverage(), 0.25f, 1e-4f) << "from where the cover had got to";
  quarters(4);
  EXPECT_EQ(calls, std::vector<std::string>{"uncover"});

  // Zero seconds: shown at once, the callback waits for the fade's next update.
  calls.clear();
  fade->cover(0.f, [&] { calls.push_back("now"); });
  EXPECT_FLOAT_EQ(fade->coverage(), 1.f);
  EXPECT_TRUE(calls.empty());
  quarters(1);
  EXPECT_EQ(calls, std::vector<std::string>{"now"});

  // A callback may chain the next fade.
  calls.clear();
  fade->uncover(0.5f, [&] {
    calls.push_back("clear");
    fade->cover(0.5f, [&] { calls.push_back("dark"); });
  });
  quarters(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "dark"}));
}

TEST_F(ScreenFades, MainFindsTheScenesOwnFadeOrNone) {
  // A scene that authored its fade gets that one back.
  scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Authored"));
  auto* authored = make("Fader")->addComponent<ScreenFade>();
  authored->color = {1, 1, 1, 0.5f};
  EXPECT_EQ(ScreenFade::main(), authored);
  authored->cover(0.f);
  float alpha = 0.f;
  EXPECT_EQ(topItem(&alpha), "ScreenFadeCover");
  EXPECT_FLOAT_EQ(alpha, 0.5f) << "the colour's alpha is the full cover";

  engine->scenes().unloadActive();
  EXPECT_EQ(ScreenFade::main(), nullptr);
}

}  // namespace
}  // namespace od::test
