#include "platform/engine/Scenario.h"

#include <cmath>
#include <fstream>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace od {

using nlohmann::json;

namespace {

// Waiting longer than this is a scenario bug, not a game state worth an endless loop.
constexpr long kMaxFramesPerWait = 10'000'000;

std::string str(const json& s, const char* key) {
  return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : std::string();
}

bool same(const json& a, const json& b) {
  if (a.is_number() && b.is_number())
    return std::fabs(a.get<double>() - b.get<double>()) <=
           1e-4 * std::max(1.0, std::fabs(b.get<double>()));
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

Arg toArg(const json& a) {
  if (a.is_boolean()) return a.get<bool>();
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  return {};
}

std::string labelOf(GameObject& go) {
  if (Text* t = go.getComponentInChildren<Text>()) return t->text;
  return {};
}

}  // namespace

bool Scenario::loadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = file.string() + ": invalid JSON";
    return false;
  }
  if (!load(doc, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool Scenario::load(const json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    error = "a scenario is {\"scene\": NAME, \"steps\": [...]}";
    return false;
  }
  if (doc.contains("scene")) {
    if (!doc["scene"].is_string()) {
      error = "\"scene\" must be a scene name";
      return false;
    }
    startScene_ = doc["scene"].get<std::string>();
  }
  for (const json& s : doc["steps"])
    if (!s.is_object() || s.empty()) {
      error = "every step must be an object: " + s.dump();
      return false;
    }
  steps_ = doc["steps"];
  return true;
}

void Scenario::frames(long count) {
  for (long i = 0; i < count && !engine_.os().quitRequested(); ++i) engine_.frame(frameTime_);
}

void Scenario::advance(float seconds) {
  double elapsed = 0.0;
  for (long i = 0; i < kMaxFramesPerWait && elapsed + 1e-6 < seconds; ++i) {
    if (engine_.os().quitRequested()) return;  // the game has closed: no more frames
    bool paused = engine_.time().timeScale() == 0.f;
    engine_.frame(frameTime_);
    elapsed += paused ? engine_.time().unscaledDeltaTime() : engine_.time().deltaTime();
  }
}

bool Scenario::run(std::string& failure) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    std::string why;
    if (engine_.os().quitRequested()) {
      failure = "step " + std::to_string(i + 1) + " " + steps_[i].dump() +
                ": the game quit before this step";
      return false;
    }
    if (!step(steps_[i], why)) {
      failure = "step " + std::to_string(i + 1) + " " + steps_[i].dump() + ": " + why;
      return false;
    }
  }
  return true;
}

bool Scenario::step(const json& s, std::string& why) {
  Scene* scene = engine_.scenes().activeScene();
  auto object = [&](const std::string& path) -> GameObject* {
    GameObject* go = scene ? scene->findPath(path) : nullptr;
    if (!go) why = "no object at " + path;
    return go;
  };
  auto component = [&](const json& st) -> Component* {
    GameObject* go = object(str(st, "call").empty() ? str(st, "expect_field") : str(st, "call"));
    if (!go) return nullptr;
    Component* c = go->getComponent(str(st, "component"));
    if (!c) why = "no " + str(st, "component") + " on " + go->path();
    return c;
  };

  if (s.contains("wait")) {
    if (!s["wait"].is_number() || s["wait"].get<double>() < 0)
      return why = "wait takes seconds", false;
    advance(s["wait"].get<float>());
    return true;
  }
  if (s.contains("frames")) {
    if (!s["frames"].is_number_integer()) return why = "frames takes a count", false;
    frames(s["frames"].get<long>());
    return true;
  }
  if (s.contains("key_down")) return engine_.input().pressKey(str(s, "key_down")), true;
  if (s.contains("key_up")) return engine_.input().releaseKey(str(s, "key_up")), true;
  if (s.contains("controller_down"))
    return engine_.input().pressButton(str(s, "controller_down")), true;
  if (s.contains("controller_up"))
    return engine_.input().releaseButton(str(s, "controller_up")), true;
  if (s.contains("axis")) {
    std::string axis = str(s, "axis");
    float v = s.value("value", 0.f);
    if (axis == "Horizontal" || axis == "Vertical")
      engine_.input().setAxisOverride(axis, v);
    else
      engine_.input().setVirtualAxis(axis, v);
    return true;
  }
  // A click goes through the UI as a pointer would, so a covered button fails the step. A button
  // outside every canvas has no place on screen (objects built in code): it is clicked directly.
  auto click = [&](Button& b) {
    if (!b.gameObject().getComponentInParent<Canvas>()) {
      if (b.click()) return true;
      return why = b.gameObject().path() + " did not take the click (inactive or not interactable)",
             false;
    }
    return Env::ui().clickObject(b.gameObject(), &why);
  };
  if (s.contains("click")) {
    GameObject* go = object(str(s, "click"));
    if (!go) return false;
    Button* b = go->getComponent<Button>();
    if (!b) return why = go->path() + " is not a button", false;
    return click(*b);
  }
  if (s.contains("click_text")) {
    std::string label = str(s, "click_text");
    std::string first;
    if (scene)
      for (Button* b : scene->findObjectsOfType<Button>())
        if (labelOf(b->gameObject()) == label) {
          if (click(*b)) return true;
          if (first.empty()) first = why;
        }
    if (!first.empty()) return why = first, false;
    return why = "no active button reads \"" + label + "\"", false;
  }
  if (s.contains("tap")) {
    const json& at = s["tap"];
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
      return why = "tap takes [x, y] in screen pixels", false;
    const glm::vec2 p{at[0].get<float>(), at[1].get<float>()};
    Env::ui().pointerDown(p);
    Env::ui().pointerUp(p);
    return true;
  }
  if (s.contains("mouse_click")) {
    const json& at = s["mouse_click"];
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
      return why = "mouse_click takes [x, y] in window pixels from the top-left", false;
    const glm::vec2 p{at[0].get<float>(), at[1].get<float>()};
    if (mouseClick_) return mouseClick_(p, why);
    UISystem& ui = Env::ui();
    if (p.x < 0.f || p.y < 0.f || p.x >= static_cast<float>(ui.screenWidth()) ||
        p.y >= static_cast<float>(ui.screenHeight()))
      return why = "the point is outside the " + std::to_string(ui.screenWidth()) + "x" +
                   std::to_string(ui.screenHeight()) + " screen",
             false;
    const glm::vec2 screen{p.x, static_cast<float>(ui.screenHeight()) - 1.f - p.y};
    ui.pointerDown(screen);
    ui.pointerUp(screen);
    return true;
  }
  if (s.contains("call")) {
    Component* c = component(s);
    if (!c) return false;
    return c->callMethod(str(s, "method"), s.contains("arg") ? toArg(s["arg"]) : Arg{}) ||
           (why = "the call was refused (see the log)", false);
  }
  if (s.contains("load")) {
    engine_.scenes().loadScene(str(s, "load"));
    engine_.scenes().performPendingLoad();
    if (engine_.scenes().activeSceneName() != str(s, "load"))
      return why = "scene \"" + str(s, "load") + "\" did not load", false;
    return true;
  }
  if (s.contains("expect_scene")) {
    std::string now = engine_.scenes().activeSceneName();
    if (now != str(s, "expect_scene")) return why = "the scene is \"" + now + "\"", false;
    return true;
  }
  if (s.contains("expect_active")) {
    GameObject* go = object(str(s, "expect_active"));
    if (!go) return false;
    bool want = s.value("value", true);
    if (go->activeInHierarchy() != want)
      return why = std::string("it is ") + (go->activeInHierarchy() ? "active" : "inactive"), false;
    return true;
  }
  if (s.contains("expect_field")) {
    Component* c = component(s);
    if (!c) return false;
    bool found = false;
    json v = SceneDumper::field(*c, str(s, "field"), &found);
    // The component's own on/off flag, unless it declares a field of that name.
    if (!found && str(s, "field") == "enabled") {
      v = c->enabled();
      found = true;
    }
    if (!found) return why = str(s, "component") + " has no field " + str(s, "field"), false;
    if (!same(v, s.value("value", json()))) return why = "the field is " + v.dump(), false;
    return true;
  }
  if (s.contains("expect_text")) {
    GameObject* go = object(str(s, "expect_text"));
    if (!go) return false;
    Text* t = go->getComponent<Text>();
    if (!t) return why = go->path() + " has no Text", false;
    if (t->text != str(s, "value")) return why = "the text reads \"" + t->text + "\"", false;
    return true;
  }
  if (s.contains("expect_log")) {
    if (!Log::seen(str(s, "expect_log"))) return why = "no such log line", false;
    return true;
  }
  if (s.contains("expect_no_log")) {
    if (Log::seen(str(s, "expect_no_log"))) return why = "the line was logged", false;
    return true;
  }
  if (s.contains("expect_pref")) {
    std::string key = str(s, "expect_pref");
    KeyValueStore& store = engine_.store();
    if (!store.hasKey(key)) return why = "the store has no key \"" + key + "\"", false;
    int v = store.getInt(key, 0);
    if (!same(json(v), s.value("value", json())))
      return why = "the value is " + std::to_string(v), false;
    return true;
  }
  if (s.contains("expect_time_scale")) {
    float ts = engine_.time().timeScale();
    if (!same(json(ts), s.value("expect_time_scale", json())))
      return why = "the time scale is " + std::to_string(ts), false;
    return true;
  }
  if (s.contains("screenshot")) {
    if (!screenshot_) {
      Log::write("screenshot skipped: headless runs have no window");
      return true;
    }
    return screenshot_(str(s, "screenshot"), why);
  }
  why = "unknown step";
  return false;
}

}  // namespace od
