/*
 * Turns the steps of a scenario into actions that can be run. Each step function reads its values
 * out of a ScenarioStep while the step is parsed, and returns a lambda that keeps its own copies
 * of them. When the step's turn comes, the lambda works on the Scenario and its engine and returns
 * true, or false with the reason in `why`. Names this code itself rejects throw a Fault at parse
 * time, before there is an action. The table at the end joins step names to functions, and find()
 * searches it.
 */
#include "platform/engine/ScenarioSteps.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/InputBindings.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/AutoplaySteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyNames.h"
#include "platform/engine/Scenario.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace od {

using nlohmann::json;
using Action = ScenarioStep::Action;

namespace {

// Numbers within 1e-4 (relative past 1), arrays element by element, anything else exactly.
bool same(const json& a, const json& b) {
  // The slack grows with `b`, which is the wanted value in the calls below: wanting 1000 allows
  // 0.1 either way, wanting 0 allows 0.0001. Reading both as double lets an integer 1 match 1.0,
  // and a NaN matches nothing.
  if (a.is_number() && b.is_number())
    return std::fabs(a.get<double>() - b.get<double>()) <=
           1e-4 * std::max(1.0, std::fabs(b.get<double>()));
  if (a.is_array() && b.is_array()) {
    // The loop indexes `b` by the length of `a`, so the lengths must agree first.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  // Mixed types end up here and differ, such as 1 against "1". Numbers inside JSON objects are
  // compared here too, without the slack.
  return a == b;
}

// Looks the path up again on each run, so no step keeps a pointer across a scene change. Having no
// active scene gives the same reason as a missing object.
GameObject* object(Scenario& run, const std::string& path, std::string& why) {
  Scene* scene = run.engine().scenes().activeScene();
  GameObject* go = scene ? scene->findPath(path) : nullptr;
  if (!go) why = "no object at " + path;
  return go;
}

// Whichever of the two lookups fails has already filled `why`, so a caller that gets null just
// returns false.
Component* component(Scenario& run, const std::string& path, const std::string& type,
                     std::string& why) {
  GameObject* go = object(run, path, why);
  if (!go) return nullptr;
  Component* c = go->getComponent(type);
  if (!c) why = "no " + type + " on " + go->path();
  return c;
}

std::string labelOf(GameObject& go) {
  if (Text* t = go.getComponentInChildren<Text>()) return t->text;
  return {};
}

// A click goes through the UI as a pointer would, so a covered button fails the step. A button
// outside every canvas has no place on screen (objects built in code): it is clicked directly.
bool click(Button& b, std::string& why) {
  if (!b.gameObject().getComponentInParent<Canvas>()) {
    if (b.click()) return true;
    why = b.gameObject().path() + " did not take the click (inactive or not interactable)";
    return false;
  }
  return Env::ui().clickObject(b.gameObject(), &why);
}

// Shared by key_down and key_up: kindName() is both the entry to read and the name the fault
// shows. An unknown key stops the step at parse time, not halfway through a run.
std::string key(ScenarioStep& s) {
  std::string name = s.text(s.kindName());
  if (!KeyNames::isKnown(name))
    throw ScenarioStep::Fault{"\"" + std::string(s.kindName()) + "\" names no key: \"" + name +
                              "\" (key names are SDL's: \"W\", \"Left Shift\", \"Space\")"};
  return name;
}

std::string button(ScenarioStep& s) {
  std::string name = s.text(s.kindName());
  // Only the verdict of parseButton matters here. `source` is dropped, and the step keeps the name
  // to pass on when it runs.
  InputSource source;
  std::string why;
  if (!InputBindings::parseButton(name, source, why))
    throw ScenarioStep::Fault{"\"" + std::string(s.kindName()) + "\": " + why};
  return name;
}

// --- the step kinds, in the README's order ---

Action wait(ScenarioStep& s) {
  double seconds = s.number("wait", 0.0, ScenarioSteps::kMaxWaitSeconds);
  return [seconds](Scenario& run, std::string& why) { return run.advance(seconds, why); };
}

Action frames(ScenarioStep& s) {
  long count = s.count("frames", 0, ScenarioSteps::kMaxFrames);
  return [count](Scenario& run, std::string& why) { return run.frames(count, why); };
}

// Sends the press alone; the release is a key_up step with the same name.
Action keyDown(ScenarioStep& s) {
  std::string name = key(s);
  return [name](Scenario& run, std::string& why) { return run.key(name, true, why); };
}

Action keyUp(ScenarioStep& s) {
  std::string name = key(s);
  return [name](Scenario& run, std::string& why) { return run.key(name, false, why); };
}

Action controllerDown(ScenarioStep& s) {
  std::string name = button(s);
  return [name](Scenario& run, std::string& why) { return run.controllerButton(name, true, why); };
}

Action controllerUp(ScenarioStep& s) {
  std::string name = button(s);
  return [name](Scenario& run, std::string& why) { return run.controllerButton(name, false, why); };
}

Action axis(ScenarioStep& s) {
  std::string name = s.text("axis");
  auto value = static_cast<float>(s.number("value", -1.0, 1.0, 0.0));
  return [name, value](Scenario& run, std::string&) {
    // The match is exact, so "horizontal" in lower case is set as a virtual axis instead of
    // overriding the built-in one.
    if (name == "Horizontal" || name == "Vertical")
      run.engine().input().setAxisOverride(name, value);
    else
      run.engine().input().setVirtualAxis(name, value);
    return true;
  };
}

Action clickPath(ScenarioStep& s) {
  std::string path = s.text("click");
  return [path](Scenario& run, std::string& why) {
    GameObject* go = object(run, path, why);
    if (!go) return false;
    Button* b = go->getComponent<Button>();
    // The comma sets `why` and then yields false, so the lambda still returns a bool. The steps
    // below use the same form.
    if (!b) return why = go->path() + " is not a button", false;
    return click(*b, why);
  };
}

Action clickText(ScenarioStep& s) {
  std::string label = s.text("click_text");
  return [label](Scenario& run, std::string& why) {
    std::string first;
    if (Scene* scene = run.engine().scenes().activeScene())
      for (Button* b : scene->findObjectsOfType<Button>())
        if (labelOf(b->gameObject()) == label) {
          // Several buttons may share a label, so a refused click moves on to the next one. With
          // two "Play" buttons, the first covered and the second free, the step passes.
          if (click(*b, why)) return true;
          // A later refusal overwrites `why`, so the first one is kept for the report.
          if (first.empty()) first = why;
        }
    if (!first.empty()) return why = first, false;
    return why = "no active button reads \"" + label + "\"", false;
  };
}

// Press and release go out in one action with no frame run between them. The step passes whatever
// lies under the point, so a scenario needs an expect step to see the effect.
Action tap(ScenarioStep& s) {
  glm::vec2 p = s.point("tap");
  return [p](Scenario&, std::string&) {
    Env::ui().pointerDown(p);
    Env::ui().pointerUp(p);
    return true;
  };
}

Action mouseClick(ScenarioStep& s) {
  glm::vec2 p = s.point("mouse_click");
  return [p](Scenario& run, std::string& why) { return run.mouseClick(p, why); };
}

Action call(ScenarioStep& s) {
  std::string path = s.text("call");
  std::string type = s.text("component");
  std::string method = s.text("method");
  Arg arg = s.arg("arg");
  return [path, type, method, arg](Scenario& run, std::string& why) {
    Component* c = component(run, path, type, why);
    if (!c) return false;
    // When the call succeeds the right side is skipped; otherwise it sets the reason and yields
    // false.
    return c->callMethod(method, arg) || (why = "the call was refused (see the log)", false);
  };
}

Action load(ScenarioStep& s) {
  std::string name = s.text("load");
  return [name](Scenario& run, std::string& why) {
    SceneManager& scenes = run.engine().scenes();
    scenes.loadScene(name);
    // Carries out the load within this step, so the next step already meets the new scene.
    // Comparing the active name afterwards is how this step notices a load that failed.
    scenes.performPendingLoad();
    if (scenes.activeSceneName() != name) return why = "scene \"" + name + "\" did not load", false;
    return true;
  };
}

Action expectScene(ScenarioStep& s) {
  std::string name = s.text("expect_scene");
  return [name](Scenario& run, std::string& why) {
    std::string now = run.engine().scenes().activeSceneName();
    if (now != name) return why = "the scene is \"" + now + "\"", false;
    return true;
  };
}

Action expectActive(ScenarioStep& s) {
  std::string path = s.text("expect_active");
  bool want = s.flag("value", true);
  return [path, want](Scenario& run, std::string& why) {
    GameObject* go = object(run, path, why);
    // If no object is found the step fails whichever state was wanted: absent does not count as
    // inactive.
    if (!go) return false;
    if (go->activeInHierarchy() != want)
      return why = std::string("it is ") + (go->activeInHierarchy() ? "active" : "inactive"), false;
    return true;
  };
}

Action expectField(ScenarioStep& s) {
  std::string path = s.text("expect_field");
  std::string type = s.text("component");
  std::string name = s.text("field");
  // Kept as JSON because the field's type is not known until the component is found at run time.
  json want = s.value("value");
  return [path, type, name, want](Scenario& run, std::string& why) {
    Component* c = component(run, path, type, why);
    if (!c) return false;
    bool found = false;
    // `found` tells a field that does not exist from one whose value happens to be null.
    json v = SceneDumper::field(*c, name, &found);
    // The component's own on/off flag, unless it declares a field of that name.
    if (!found && name == "enabled") {
      v = c->enabled();
      found = true;
    }
    if (!found) return why = type + " has no field " + name, false;
    if (!same(v, want)) return why = "the field is " + v.dump(), false;
    return true;
  };
}

Action expectText(ScenarioStep& s) {
  std::string path = s.text("expect_text");
  const json& v = s.value("value");
  // The type is checked while parsing, so a bare 5 is a fault in the scenario, not a mismatch
  // during the run.
  if (!v.is_string()) throw ScenarioStep::Fault{"\"value\" must be a text, not " + v.dump()};
  std::string want = v.get<std::string>();
  return [path, want](Scenario& run, std::string& why) {
    GameObject* go = object(run, path, why);
    if (!go) return false;
    Text* t = go->getComponent<Text>();
    if (!t) return why = go->path() + " has no Text", false;
    if (t->text != want) return why = "the text reads \"" + t->text + "\"", false;
    return true;
  };
}

// Looks once, when the step runs, and does not wait. A line that takes time to appear needs a
// waiting step before this one.
Action expectLog(ScenarioStep& s) {
  std::string fragment = s.text("expect_log");
  return [fragment](Scenario&, std::string& why) {
    if (!Log::seen(fragment)) return why = "no such log line", false;
    return true;
  };
}

// Covers only what was logged before this step runs; a line that comes later does not fail it.
Action expectNoLog(ScenarioStep& s) {
  std::string fragment = s.text("expect_no_log");
  return [fragment](Scenario&, std::string& why) {
    if (Log::seen(fragment)) return why = "the line was logged", false;
    return true;
  };
}

Action expectPref(ScenarioStep& s) {
  std::string key = s.text("expect_pref");
  // The bounds are those of int, so the cast loses nothing.
  int want = static_cast<int>(s.count("value", INT_MIN, INT_MAX));
  return [key, want](Scenario& run, std::string& why) {
    KeyValueStore& store = run.engine().store();
    // Must come before getInt, whose fallback of 0 would let a missing key pass when 0 is wanted.
    if (!store.hasKey(key)) return why = "the store has no key \"" + key + "\"", false;
    int v = store.getInt(key, 0);
    if (v != want) return why = "the value is " + std::to_string(v), false;
    return true;
  };
}

Action expectTimeScale(ScenarioStep& s) {
  double want = s.number("expect_time_scale", 0.0, 100.0);
  return [want](Scenario& run, std::string& why) {
    float ts = run.engine().time().timeScale();
    // Compared with slack because the engine's scale is a float: 0.1f widened to double is not
    // exactly 0.1.
    if (!same(json(ts), json(want))) return why = "the time scale is " + std::to_string(ts), false;
    return true;
  };
}

Action screenshot(ScenarioStep& s) {
  std::string file = s.text("screenshot");
  return [file](Scenario& run, std::string& why) { return run.screenshot(file, why); };
}

}  // namespace

const std::vector<ScenarioStep::Kind>& ScenarioSteps::kinds() {
  // Built on the first call and kept until the program ends, so the pointers find() hands out stay
  // valid and belong to the table.
  static const std::vector<ScenarioStep::Kind> table = {
      {"wait", wait},
      {"frames", frames},
      {"key_down", keyDown},
      {"key_up", keyUp},
      {"controller_down", controllerDown},
      {"controller_up", controllerUp},
      {"axis", axis},
      {"click", clickPath},
      {"click_text", clickText},
      {"tap", tap},
      {"mouse_click", mouseClick},
      {"call", call},
      {"load", load},
      {"expect_scene", expectScene},
      {"expect_active", expectActive},
      {"expect_field", expectField},
      {"expect_text", expectText},
      {"expect_log", expectLog},
      {"expect_no_log", expectNoLog},
      {"expect_pref", expectPref},
      {"expect_time_scale", expectTimeScale},
      {"screenshot", screenshot},
      {"walk_to", AutoplaySteps::walkTo},
      {"drive_to", AutoplaySteps::driveTo},
      {"press", AutoplaySteps::press},
      {"hold", AutoplaySteps::hold},
      {"wait_until", AutoplaySteps::waitUntil},
  };
  return table;
}

const ScenarioStep::Kind* ScenarioSteps::find(std::string_view name) {
  for (const ScenarioStep::Kind& k : kinds())
    if (name == k.name) return &k;
  // Null means that no entry has exactly this name; callers must check for it.
  return nullptr;
}

}  // namespace od
