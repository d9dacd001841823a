/*
 * Builds the actions of the steps that play through the game's controls. A builder reads its
 * arguments first, and the closure it returns keeps copies and works on the running scenario,
 * looking scene objects up only then. Walking and driving pass a goal to their own classes;
 * pressing and holding try the matching controls from the topmost down and report the first
 * refusal if none will do. Holding and waiting run the game frame by frame and compare the time
 * added up with their limit. A failed action returns false with the reason in why, while a
 * malformed condition throws a Fault as it is built.
 */
#include "platform/engine/AutoplaySteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/AutoplayDrive.h"
#include "platform/engine/AutoplayWalk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
#include "platform/engine/ScenarioSteps.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UISystem.h"

namespace od {

using nlohmann::json;
using Action = ScenarioStep::Action;

namespace {

// Numbers within 1e-4 (relative past 1), arrays element by element, anything else exactly: the
// comparison expect_field makes.
bool same(const json& a, const json& b) {
  // The tolerance scales with b, the wanted value: 0.1 for 1000, but 0.0001 for 0.5. Whole numbers
  // and fractions compare alike, as doubles.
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

double timeout(ScenarioStep& s) {
  return s.number("timeout", 0.0, ScenarioSteps::kMaxWaitSeconds, AutoplaySteps::kDefaultTimeout);
}

AutoplayGoal goal(ScenarioStep& s) {
  AutoplayGoal g;
  // The target stands under the step's own kind name, so one reader serves both walk_to and
  // drive_to.
  g.target = s.text(s.kindName());
  g.reach = static_cast<float>(s.number("reach", 0.05, 10000.0, AutoplaySteps::kDefaultReach));
  g.timeout = timeout(s);
  g.run = s.flag("run", false);
  if (s.has("who")) g.who = s.text("who");
  return g;
}

// The objects named by a press or hold step: the one at a path, or every object of that name
// carrying a T, inactive ones too (for the message).
template <class T>
std::vector<T*> named(Scenario& run, const std::string& name) {
  std::vector<T*> found;
  Scene* scene = run.engine().scenes().activeScene();
  if (!scene) return found;
  // A leading slash makes the name a path, which gives one control at most; a plain name may give
  // several. The name must not be empty.
  if (name.front() == '/') {
    if (GameObject* go = scene->findPath(name))
      if (T* c = go->getComponent<T>()) found.push_back(c);
    return found;
  }
  for (T* c : scene->findObjectsOfType<T>(true))
    if (c->gameObject().name == name) found.push_back(c);
  return found;
}

// Topmost first: the later an object is drawn, the higher it lies; controls with no graphic of
// their own (never drawn) last.
template <class T>
void topmostFirst(Scenario& run, std::vector<T*>& controls) {
  std::map<const GameObject*, int> order;
  if (Scene* scene = run.engine().scenes().activeScene()) {
    int i = 0;
    // An object drawn in several items keeps the number of its last one. Numbers start at 1, which
    // leaves 0 for objects not drawn.
    Env::ui().visitDrawList(*scene,
                            [&](const UISystem::DrawItem& item) { order[item.object] = ++i; });
  }
  auto rank = [&](T* c) {
    auto it = order.find(&c->gameObject());
    return it == order.end() ? 0 : it->second;
  };
  // The stable sort keeps controls of equal rank, such as those never drawn, in the order they
  // were found.
  std::stable_sort(controls.begin(), controls.end(), [&](T* a, T* b) { return rank(a) > rank(b); });
}

std::string missing(const std::string& what, const std::string& name) {
  return name.front() == '/' ? "no " + what + " at " + name
                             : "no " + what + " is named \"" + name + "\"";
}

// --- wait_until's conditions: each reads its values at load and, while waiting, says whether
// it holds and what it saw.

using Condition = std::function<bool(Scenario& run, std::string& seen)>;

// Each name here is also the key by which condition() recognises that kind of condition.
const ScenarioStep::Kind kFieldCondition{"field", nullptr};
const ScenarioStep::Kind kLogCondition{"log", nullptr};
const ScenarioStep::Kind kActiveCondition{"active", nullptr};
const ScenarioStep::Kind kSceneCondition{"scene", nullptr};

Condition fieldCondition(ScenarioStep& c) {
  std::string name = c.text("field");
  std::string type = c.text("component");
  std::string path = c.text("path");
  json want = c.value("value");
  // Captures copies, because the reader is a local of condition() and is gone by the time the wait
  // runs.
  return [name, type, path, want](Scenario& run, std::string& seen) {
    Scene* scene = run.engine().scenes().activeScene();
    GameObject* go = scene ? scene->findPath(path) : nullptr;
    // The comma expression stores the message and yields false. A missing object only means "not
    // yet": the wait goes on, and the object may still appear.
    if (!go) return seen = "there is no object at " + path, false;
    Component* comp = go->getComponent(type);
    if (!comp) return seen = go->path() + " has no " + type, false;
    bool found = false;
    json v = SceneDumper::field(*comp, name, &found);
    // The enabled state is asked of the component itself only when the dumper finds no field of
    // that name.
    if (!found && name == "enabled") {
      v = comp->enabled();
      found = true;
    }
    if (!found) return seen = type + " has no field " + name, false;
    seen = "the field is " + v.dump();
    return same(v, want);
  };
}

Condition logCondition(ScenarioStep& c) {
  std::string fragment = c.text("log");
  return [fragment](Scenario&, std::string& seen) {
    seen = "no log line contains \"" + fragment + "\"";
    return Log::seen(fragment);
  };
}

Condition activeCondition(ScenarioStep& c) {
  std::string path = c.text("active");
  bool want = c.flag("value", true);
  return [path, want](Scenario& run, std::string& seen) {
    Scene* scene = run.engine().scenes().activeScene();
    GameObject* go = scene ? scene->findPath(path) : nullptr;
    // A missing object does not count as inactive, so waiting for a value of false needs the
    // object to exist.
    if (!go) return seen = "there is no object at " + path, false;
    seen = std::string("it is ") + (go->activeInHierarchy() ? "active" : "inactive");
    return go->activeInHierarchy() == want;
  };
}

Condition sceneCondition(ScenarioStep& c) {
  std::string name = c.text("scene");
  return [name](Scenario& run, std::string& seen) {
    std::string now = run.engine().scenes().activeSceneName();
    seen = "the scene is \"" + now + "\"";
    return now == name;
  };
}

Condition condition(const json& c) {
  if (!c.is_object())
    throw ScenarioStep::Fault{"\"wait_until\" takes a condition object, not " + c.dump()};
  const struct {
    const ScenarioStep::Kind* kind;
    Condition (*parse)(ScenarioStep&);
  } kinds[] = {{&kFieldCondition, fieldCondition},
               {&kLogCondition, logCondition},
               {&kActiveCondition, activeCondition},
               {&kSceneCondition, sceneCondition}};
  // The first kind in the table whose key is present wins. Given both "log" and "scene", the log
  // parser runs, leaves "scene" unread, and the check below rejects the condition.
  for (const auto& k : kinds) {
    if (!c.contains(k.kind->name)) continue;
    ScenarioStep reader(c, *k.kind);
    try {
      Condition parsed = k.parse(reader);
      if (std::string extra = reader.unreadKey(); !extra.empty())
        throw ScenarioStep::Fault{"\"" + extra + "\" is no part of a \"" + k.kind->name +
                                  "\" condition"};
      return parsed;
    } catch (const ScenarioStep::Fault& f) {
      // Faults from the parser and from the unread key check both pass through here, so each
      // message names wait_until.
      throw ScenarioStep::Fault{"\"wait_until\" condition: " + f.message};
    }
  }
  throw ScenarioStep::Fault{
      "\"wait_until\" takes one condition: {\"field\", \"component\", \"path\", \"value\"}, "
      "{\"log\"}, {\"active\", \"value\"} or {\"scene\"}, not " +
      c.dump()};
}

}  // namespace

bool AutoplaySteps::frame(Scenario& run, double& elapsed, std::string& why) {
  Engine& engine = run.engine();
  if (engine.os().quitRequested()) return why = "the game quit", false;
  // Read before the frame, whose callbacks may change the time scale. While paused, game time
  // stands still and a limit counted in it would never be reached, so real time is added instead.
  const bool paused = engine.time().timeScale() == 0.f;
  const long before = run.framesRun();
  if (!run.frames(1, why)) return false;
  // A run that reports success without counting a frame has quit; without this check a waiting
  // loop could spin with no time passing.
  if (run.framesRun() == before) return why = "the game quit", false;
  elapsed += paused ? engine.time().unscaledDeltaTime() : engine.time().deltaTime();
  return true;
}

std::string AutoplaySteps::seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

Action AutoplaySteps::walkTo(ScenarioStep& s) {
  AutoplayGoal g = goal(s);
  // The walk object lives for this one call, and its destructor lets go of keys and finger on
  // failure as well as success.
  return [g](Scenario& run, std::string& why) { return AutoplayWalk(g).run(run, why); };
}

Action AutoplaySteps::driveTo(ScenarioStep& s) {
  AutoplayGoal g = goal(s);
  return [g](Scenario& run, std::string& why) { return AutoplayDrive(g).run(run, why); };
}

Action AutoplaySteps::press(ScenarioStep& s) {
  std::string name = s.text("press");
  return [name](Scenario& run, std::string& why) {
    std::vector<Button*> buttons = named<Button>(run, name);
    if (buttons.empty()) return why = missing("button", name), false;
    topmostFirst(run, buttons);
    std::string first;
    for (Button* b : buttons) {
      std::string reason;
      // A button outside every canvas has no place on screen (objects built in code).
      if (!b->gameObject().getComponentInParent<Canvas>()) {
        // A refused click moves on to the next button of that name.
        if (b->click()) return true;
        reason = b->gameObject().path() + " did not take the click (inactive or not interactable)";
      } else if (Env::ui().reachable(b->gameObject(), &reason)) {
        // The first reachable button settles the step: if its click fails, no other is tried.
        return Env::ui().clickObject(b->gameObject(), &why);
      }
      // Only the topmost button's reason is kept for the message.
      if (first.empty()) first = reason;
    }
    return why = first, false;
  };
}

Action AutoplaySteps::hold(ScenarioStep& s) {
  std::string name = s.text("hold");
  double duration = s.number("seconds", 0.0, ScenarioSteps::kMaxWaitSeconds);
  return [name, duration](Scenario& run, std::string& why) {
    std::vector<HoldButton*> buttons = named<HoldButton>(run, name);
    if (buttons.empty()) return why = missing("hold button", name), false;
    topmostFirst(run, buttons);
    UISystem& ui = Env::ui();
    std::string first;
    for (HoldButton* b : buttons) {
      GameObject& go = b->gameObject();
      std::string reason;
      const UIRect rect = ui.screenRect(go);
      const glm::vec2 centre = rect.center();
      GameObject* top = ui.targetAt(centre);
      // The checks go from the most basic cause to the most specific, so an inactive button is not
      // reported as covered. The negated size test also catches NaN.
      if (!b->isActiveAndEnabled())
        reason = go.path() + " is inactive";
      else if (!(rect.width > 0.f && rect.height > 0.f))
        reason = go.path() + " is not laid out on a canvas";
      else if (!top || !top->transform().isChildOf(go.transform()))
        reason = go.path() + (top ? " is covered by " + top->path() : " does not take the pointer");
      if (!reason.empty()) {
        if (first.empty()) first = reason;
        continue;
      }
      // From here the step is committed to this button. A duration of 0 presses and lifts without
      // running a frame.
      ui.pointerDown(centre);
      double elapsed = 0.0;
      bool ok = true;
      while (ok && elapsed + 1e-6 < duration) ok = frame(run, elapsed, why);
      // The pointer is lifted even when a frame failed, so no press is left behind for later
      // steps.
      ui.pointerUp(centre);
      return ok;
    }
    return why = first, false;
  };
}

Action AutoplaySteps::waitUntil(ScenarioStep& s) {
  // Parsed while the step is built, so a malformed condition is reported before any waiting
  // starts.
  Condition holds = condition(s.value("wait_until"));
  std::string shown = s.value("wait_until").dump();
  double limit = timeout(s);
  return [holds, shown, limit](Scenario& run, std::string& why) {
    double elapsed = 0.0;
    std::string seen;
    // The condition is tested before the first frame and before the limit: one that already holds
    // costs no frame, and one met by the last frame still passes. With a limit of 2 s and frames
    // of 0.5 s it is tested five times, at 0, 0.5, 1, 1.5 and 2 s; with a limit of 0, once.
    while (!holds(run, seen)) {
      if (elapsed + 1e-6 >= limit) {
        // The text in seen comes from the test just made, so the message tells the state at the
        // time-out.
        why = "wait_until " + shown + ": after " + seconds(limit) + " s " + seen;
        return false;
      }
      if (!frame(run, elapsed, why)) return false;
    }
    return true;
  };
}

}  // namespace od
