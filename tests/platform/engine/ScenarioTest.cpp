#include <gtest/gtest.h>

#include "platform/engine/Scenario.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Counts presses; a scenario drives it through calls and clicks.
class Counter final : public Component {
  OD_COMPONENT(Counter)
 public:
  int presses = 0;
  void Press() { ++presses; }
  void Add(int n) { presses += n; }
  void quit() { Env::os().quit(); }
  void reflect(Reflector& r) override {
    r.field("presses", presses);
    r.method("Press", this, &Counter::Press);
    r.method("Add", this, &Counter::Add);
    r.method("Quit", this, &Counter::quit);
  }
};

class ScenarioSteps : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ComponentRegistry::global().add<Counter>();
    GameObject* hud = make("Hud");
    counter = hud->addComponent<Counter>();
    GameObject* go = make("Go", hud);
    auto* b = go->addComponent<Button>();
    b->onClick.addListener([this] { counter->Press(); });
    make("Label", go)->addComponent<Text>()->text = "Go!";
  }
  bool run(const char* text, std::string& failure) {
    Scenario s(*engine, kFrame);
    std::string error;
    if (!s.load(nlohmann::json::parse(text), error)) {
      failure = error;
      return false;
    }
    return s.run(failure);
  }
  Counter* counter = nullptr;
};

TEST_F(ScenarioSteps, CallsClicksWaitsAndExpectations) {
  std::string failure;
  EXPECT_TRUE(run(R"({"steps": [
      {"call": "/Hud", "component": "Counter", "method": "Add", "arg": 3},
      {"click_text": "Go!"},
      {"expect_field": "/Hud", "component": "Counter", "field": "presses", "value": 4},
      {"expect_text": "/Hud/Go/Label", "value": "Go!"},
      {"expect_active": "/Hud/Go", "value": true},
      {"wait": 0.5},
      {"expect_time_scale": 1},
      {"expect_scene": "Test"}
    ]})",
                  failure))
      << failure;
  EXPECT_GE(engine->time().time(), 0.5 - 1e-6);
}

TEST_F(ScenarioSteps, WaitCountsRealTimeWhilePaused) {
  engine->time().setTimeScale(0.f);
  std::string failure;
  EXPECT_TRUE(run(R"({"steps": [{"wait": 1.0}]})", failure)) << failure;
  EXPECT_NEAR(engine->time().unscaledTime(), 1.0, 0.02);
}

TEST_F(ScenarioSteps, QuittingEndsTheRunAndFailsAnyStepLeft) {
  std::string failure;
  EXPECT_TRUE(
      run(R"({"steps": [{"call": "/Hud", "component": "Counter", "method": "Quit"}]})", failure))
      << failure;
  std::int64_t frame = engine->time().frameCount();
  EXPECT_FALSE(run(R"({"steps": [{"wait": 1}, {"expect_scene": "Test"}]})", failure));
  EXPECT_EQ(engine->time().frameCount(), frame) << "no frame runs after the game quit";
  EXPECT_NE(failure.find("step 1 "), std::string::npos) << failure;
  EXPECT_NE(failure.find("the game quit before this step"), std::string::npos) << failure;
}

TEST_F(ScenarioSteps, MouseClicksGoToTheWindowWhenThereIsOne) {
  Scenario s(*engine, kFrame);
  std::vector<glm::vec2> clicks;
  s.setMouseClickHandler([&](glm::vec2 at, std::string& why) {
    clicks.push_back(at);
    return at.x < 1000.f || (why = "off the window", false);
  });
  std::string failure;
  ASSERT_TRUE(s.load(nlohmann::json::parse(
                         R"({"steps": [{"mouse_click": [12, 34.5]}, {"mouse_click": [2000, 1]}]})"),
                     failure))
      << failure;
  EXPECT_FALSE(s.run(failure));
  EXPECT_EQ(failure.rfind("step 2 ", 0), 0u) << failure;
  EXPECT_NE(failure.find("off the window"), std::string::npos) << failure;
  EXPECT_EQ(clicks, (std::vector<glm::vec2>{{12.f, 34.5f}, {2000.f, 1.f}}));
}

struct FailCase {
  const char* name;
  const char* step;
  const char* why;
};
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class ScenarioFailures : public ScenarioSteps, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailures, StopAtTheFirstFailedStepAndSayWhich) {
  std::string failure;
  std::string text = std::string(R"({"steps": [{"frames": 1}, )") + GetParam().step +
                     R"(, {"call": "/Hud", "component": "Counter", "method": "Press"}]})";
  EXPECT_FALSE(run(text.c_str(), failure));
  EXPECT_EQ(failure.rfind("step 2 ", 0), 0u) << failure;
  EXPECT_NE(failure.find(GetParam().why), std::string::npos) << failure;
  EXPECT_EQ(counter->presses, 0) << "steps after the failure must not run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFailures,
    ::testing::Values(
        FailCase{"Scene", R"({"expect_scene": "MainMenu"})", "the scene is \"Test\""},
        FailCase{
            "Field",
            R"({"expect_field": "/Hud", "component": "Counter", "field": "presses", "value": 9})",
            "the field is 0"},
        FailCase{"MissingObject", R"({"click": "/Nope"})", "no object at /Nope"},
        FailCase{"NotAButton", R"({"click": "/Hud"})", "is not a button"},
        FailCase{"NoLabel", R"({"click_text": "Stop"})", "no active button reads \"Stop\""},
        FailCase{"Log", R"({"expect_log": "never written"})", "no such log line"},
        FailCase{"Pref", R"({"expect_pref": "levelUnlock", "value": 2})", "no key \"levelUnlock\""},
        FailCase{"MouseClickShape", R"({"mouse_click": [5]})", "mouse_click takes [x, y]"},
        FailCase{"MouseClickOffScreen", R"({"mouse_click": [1280, 10]})",
                 "outside the 1280x720 screen"},
        FailCase{"UnknownStep", R"({"jump": true})", "unknown step"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace od::test
