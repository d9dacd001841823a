/*
 * Writes a small menu scene as JSON into a temporary folder, loads it into a live engine and
 * drives it with scenario steps. The fixture installs its own UISystem before loading, and each
 * test starts from a freshly loaded scene. One test compares the loaded fields with the source
 * text and checks the layout; the others click, and read the outcome from a probe component that
 * the button calls by name. Screen points count y from the bottom, except for mouse_click, which
 * counts it from the top.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/SceneDumper.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Scenario.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Counts the clicks a scene's button lists send it.
class UIFileProbe final : public Component {
  OD_COMPONENT(UIFileProbe)
 public:
  int total = 0;
  void Add(int n) { total += n; }
  // The names given here are what the JSON refers to: onClick finds "Add" and expect_field reads
  // "total", so renaming either means changing the scene or the steps too.
  void reflect(Reflector& r) override {
    r.field("total", total);
    r.method("Add", this, &UIFileProbe::Add);
  }
};

// A pause menu: a button with a label, a slider, a faded group, and an overlay on a higher
// canvas that starts hidden.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UIFileProbe"}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"sortingOrder": 3, "referenceResolution": [640, 360],
                                   "matchWidthOrHeight": 1}},
     {"type": "RectTransform"}],
   "children": [
     {"name": "Resume", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                             "pivot": [0.5, 0], "sizeDelta": [200, 50],
                                             "anchoredPosition": [0, 20]}},
        {"type": "Image", "fields": {"sprite": "ui/button.png", "color": [1, 0.5, 0.25, 1]}},
        {"type": "Button", "fields": {"pressedColor": [0.5, 0.5, 0.5, 1],
           "onClick": [{"target": "/Probe", "component": "UIFileProbe", "method": "Add",
                        "arg": 2}]}}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "Resume", "alignment": 3, "wrap": false,
                                       "fontSize": 30}}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 20]}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true,
                                      "value": 12, "handleRect": "/Canvas/Volume/Handle"}}],
      "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]},
     {"name": "Fade", "components": [
        {"type": "RectTransform"},
        {"type": "CanvasGroup", "fields": {"alpha": 0.25, "interactable": false,
                                           "blocksRaycasts": false}},
        {"type": "RawImage", "fields": {"texture": "ui/button.png", "raycastTarget": false}}]}]},
  {"name": "Overlay", "active": false, "components": [{"type": "Canvas", "fields": {"sortingOrder": 9}}],
   "children": [
     {"name": "Shade", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]}]}
]})";

class UISceneFile : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene names this type, so it has to be registered before the file is loaded.
    ComponentRegistry::global().add<UIFileProbe>();
    Env::setUi(&ui);
    // The test's name is part of the folder's name, so the tests of this suite don't write into
    // each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("od-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "ui");
    std::ofstream(dir / "ui/button.png") << "png";
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the loader opens it.
    std::ofstream(dir / "scenes/Menu.json") << kMenu;
    std::string error;
    auto loaded = SceneLoader(ComponentRegistry::global(), dir)
                      .loadFile(dir / "scenes/Menu.json", "Menu", error);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on the base
    // fixture's empty scene by mistake. TearDown still runs.
    ASSERT_TRUE(loaded) << error;
    // The engine takes ownership. The base's scene pointer must be set again, as it still refers
    // to the empty scene made by the base SetUp.
    scene = &engine->scenes().setActiveScene(std::move(loaded));
  }
  // The engine goes first, while Env still points to a live ui, then the pointer is cleared before
  // ui dies with the fixture.
  void TearDown() override {
    EngineFixture::TearDown();
    Env::setUi(nullptr);
    std::filesystem::remove_all(dir);
  }
  GameObject& at(const char* path) {
    GameObject* go = scene->findPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  // Takes just the array of steps and wraps it in the object that Scenario loads. A load error and
  // a failed step both end up in `failure`, so callers check one string. Calls share the engine,
  // so clicks and slider values carry over from one to the next.
  bool runSteps(const char* steps, std::string& failure) {
    Scenario s(*engine, kFrame);
    std::string error;
    if (!s.load(nlohmann::json::parse(std::string(R"({"steps": )") + steps + "}"), error)) {
      failure = error;
      return false;
    }
    return s.run(failure);
  }
  UISystem ui;
  std::filesystem::path dir;
};

TEST_F(UISceneFile, LoadsDumpsBackAndLaysOutAsAuthored) {
  // Every field the file sets reads back the same through the dump.
  const auto doc = nlohmann::json::parse(kMenu);
  int checked = 0;
  // A std::function, since the lambda has to call itself for the children. Paths grow from the
  // empty string: "/Canvas", then "/Canvas/Volume", then "/Canvas/Volume/Handle".
  std::function<void(const nlohmann::json&, const std::string&)> visit =
      [&](const nlohmann::json& object, const std::string& parentPath) {
        const std::string path = parentPath + "/" + object["name"].get<std::string>();
        GameObject& go = at(path.c_str());
        for (const auto& comp : object.value("components", nlohmann::json::array())) {
          Component* c = go.getComponent(comp["type"].get<std::string>());
          ASSERT_NE(c, nullptr) << path;
          const nlohmann::json fields = comp.value("fields", nlohmann::json::object());
          for (const auto& [field, value] : fields.items()) {
            if (field == "value" || field == "onClick") continue;  // clamped / a call list
            // Going through text gives both sides the same JSON type, where 1 and 1.0 compare
            // equal. The authored fractions are 0.5 and 0.25, exact in binary, so rounding can't
            // upset the comparison.
            auto dumped = nlohmann::json::parse(SceneDumper::field(*c, field).dump());
            EXPECT_EQ(dumped, value) << path << " " << comp["type"] << "." << field;
            ++checked;
          }
        }
        for (const auto& child : object.value("children", nlohmann::json::array()))
          visit(child, path);
      };
  for (const auto& object : doc["objects"]) visit(object, "");
  // The menu has 33 comparable fields at present; the lower bound catches a walk that compares few
  // or none, and leaves room for edits.
  EXPECT_GE(checked, 25);

  auto* slider = at("/Canvas/Volume").getComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10.f) << "an authored value out of range is clamped on load";
  // The handle's anchor is the value's share of the range: 10 of 0..10 is 1, the right end.
  EXPECT_FLOAT_EQ(at("/Canvas/Volume/Handle").getComponent<RectTransform>()->anchorMin.x, 1.f);
  EXPECT_EQ(at("/Canvas/Resume/Label").getComponent<Text>()->alignmentOrDefault(),
            Text::MiddleLeft);

  // 1280x720 on a 640x360 canvas matching height: scale 2, the button 20 units above the bottom.
  EXPECT_EQ(ui.screenRect(at("/Canvas/Resume")), (UIRect{440, 40, 400, 100}));
  // Volume and its handle have no graphic and so add no item. Index 1 is the label, at the canvas
  // scale 720 / 360 = 2; index 2 is Fade, with its group's alpha.
  auto items = ui.drawList(*scene);
  ASSERT_EQ(items.size(), 3u) << "Resume, Label, Fade; the overlay is inactive";
  EXPECT_FLOAT_EQ(items[2].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[1].scale, 2.f);
}

TEST_F(UISceneFile, ScenarioClicksGoThroughThePointer) {
  std::string failure;
  // Three of the four presses hit the button, whose centre is (640, 90), and each adds 2, hence 6.
  // The tap at (10, 700) misses it.
  EXPECT_TRUE(runSteps(R"([
      {"click": "/Canvas/Resume"},
      {"click_text": "Resume"},
      {"tap": [640, 90]},
      {"tap": [10, 700]},
      {"expect_field": "/Probe", "component": "UIFileProbe", "field": "total", "value": 6}
    ])",
                       failure))
      << failure;

  // The slider takes a tap too: its rect spans x 340..940 on screen.
  EXPECT_TRUE(runSteps(R"([{"tap": [490, 360]}])", failure)) << failure;
  // The tap is (490 - 340) / 600 = 0.25 along the slider, 2.5 on a range of 10, and wholeNumbers
  // makes that 3.
  EXPECT_FLOAT_EQ(at("/Canvas/Volume").getComponent<Slider>()->value(), 3.f);  // 2.5 rounded

  // Shade fills the screen on a canvas of order 9 against the menu's 3, so it is what a press at
  // the button's centre meets.
  at("/Overlay").setActive(true);
  EXPECT_FALSE(runSteps(R"([{"click": "/Canvas/Resume"}])", failure));
  EXPECT_NE(failure.find("/Canvas/Resume is covered by /Overlay/Shade at (640, 90)"),
            std::string::npos)
      << failure;
  EXPECT_FALSE(runSteps(R"([{"click_text": "Resume"}])", failure));
  EXPECT_NE(failure.find("covered by /Overlay/Shade"), std::string::npos) << failure;
  EXPECT_FALSE(runSteps(R"([{"tap": "middle"}])", failure));
  EXPECT_NE(failure.find("\"tap\" must be [x, y]"), std::string::npos) << failure;

  // The overlay has to be hidden again, or the next click would fail for being covered and not for
  // the disabled button.
  at("/Overlay").setActive(false);
  at("/Canvas/Resume").getComponent<Button>()->interactable = false;
  EXPECT_FALSE(runSteps(R"([{"click": "/Canvas/Resume"}])", failure));
  EXPECT_NE(failure.find("is not interactable"), std::string::npos) << failure;
  // Still the 6 from the first run: none of the refused clicks reached Add.
  EXPECT_EQ(at("/Probe").getComponent<UIFileProbe>()->total, 6);
}

TEST_F(UISceneFile, HeadlessMouseClicksTakeWindowPixelsFromTheTop) {
  // The Resume button spans y 40..140 from the bottom of 720: y 629 from the top is 90 from the
  // bottom, on it; y 90 from the top is far above it.
  std::string failure;
  EXPECT_TRUE(runSteps(R"([{"mouse_click": [640, 629]}, {"mouse_click": [640, 90]}])", failure))
      << failure;
  // One of the two clicks lands, so Add ran once with 2.
  EXPECT_EQ(at("/Probe").getComponent<UIFileProbe>()->total, 2);
}

}  // namespace
}  // namespace od::test
