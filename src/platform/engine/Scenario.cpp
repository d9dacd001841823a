/*
 * Turns a JSON script into checked steps and plays them against a live Engine. load has each step
 * parsed into an action before anything runs; run then calls the actions in order and hands each
 * this Scenario, through which it can run frames and send input. All frames pass through the
 * private frame(), which keeps the quit check, the frame limit and the pacing in one place. run
 * neither writes the store nor opens the start scene: the caller does both first, with applyStore
 * before the scene loads.
 */
#include "platform/engine/Scenario.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

#include "platform/core/Env.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScenarioSteps.h"
#include "platform/ui/UISystem.h"

namespace od {

using nlohmann::json;

namespace {

// Waiting longer than this is a scenario bug, not a game state worth an endless loop.
constexpr long kMaxFramesPerWait = 10'000'000;

// A step as it appears in messages: one line, and not the whole of a huge value.
std::string shown(const json& step) {
  std::string s = step.dump();
  // 197 characters and the three dots make exactly 200, the longest text that is shown uncut.
  return s.size() > 200 ? s.substr(0, 197) + "..." : s;
}

}  // namespace

Scenario::Clock Scenario::Clock::realTime() {
  using C = std::chrono::steady_clock;
  // Static, so that all clocks made here count from the same moment, that of the first call.
  static const C::time_point start = C::now();
  return Clock{[] { return std::chrono::duration<double>(C::now() - start).count(); },
               [](double t) {
                 std::this_thread::sleep_until(start + std::chrono::duration_cast<C::duration>(
                                                           std::chrono::duration<double>(t)));
               }};
}

bool Scenario::loadFile(const std::filesystem::path& file, std::string& error) {
  std::string text, why;
  if (TextFile::read(file, kMaxFileBytes, text, why) != TextFile::Status::Ok) {
    error = file.string() + ": cannot be read (" + why + ")";
    return false;
  }
  json doc;
  // load runs only on a document that parsed; whichever of the two fails has left its reason in
  // `why`.
  if (!JsonText::parse(text, kMaxJsonDepth, doc, why) || !load(doc, why)) {
    error = file.string() + ": " + why;
    return false;
  }
  return true;
}

bool Scenario::load(const json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    error = "a scenario is {\"scene\": NAME, \"steps\": [...]}";
    return false;
  }
  // rfind with position 0 looks at the first character only: keys beginning with '_' are notes and
  // pass, while a misspelt "step" is refused.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "scene" && it.key() != "steps" && it.key() != "store" &&
        it.key().rfind('_', 0) != 0) {
      error = "unknown scenario key \"" + it.key() + "\"";
      return false;
    }
  std::string scene;
  if (doc.contains("scene")) {
    if (!doc["scene"].is_string() || doc["scene"].get_ref<const std::string&>().empty()) {
      error = "\"scene\" must be a scene name";
      return false;
    }
    scene = doc["scene"].get<std::string>();
  }
  std::vector<std::pair<std::string, int>> store;
  if (doc.contains("store")) {
    const json& s = doc["store"];
    if (!s.is_object()) {
      error = "\"store\" must be an object of keys and whole numbers: {\"levelUnlock\": 5}";
      return false;
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
      const json& v = it.value();
      // Unsigned values are compared as unsigned, because a huge one read as int64 could turn
      // negative and pass. 3000000000 is refused as above INT_MAX (2147483647), and 5.0 because it
      // is not stored as an integer.
      if (it.key().empty() || !v.is_number_integer() ||
          (v.is_number_unsigned()
               ? v.get<std::uint64_t>() > INT_MAX
               : v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX)) {
        error =
            "\"store\": \"" + it.key() + "\" must be a whole number of the store, not " + v.dump();
        return false;
      }
      store.emplace_back(it.key(), v.get<int>());
    }
  }
  std::vector<Step> steps;
  const json& list = doc["steps"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& s = list[i];
    std::string at = "step " + std::to_string(i + 1) + " " + shown(s) + ": ";
    if (!s.is_object() || s.empty()) {
      error = at + "every step must be an object";
      return false;
    }
    const ScenarioStep::Kind* kind = nullptr;
    // The kind may stand anywhere among the keys. Those that name no kind are passed over here and
    // are left for the parser to read or for unreadKey to report.
    for (auto it = s.begin(); it != s.end(); ++it) {
      const ScenarioStep::Kind* k = ScenarioSteps::find(it.key());
      if (!k) continue;
      if (kind) {
        error = at + "one step, one kind: \"" + kind->name + "\" and \"" + k->name + "\"";
        return false;
      }
      kind = k;
    }
    if (!kind) {
      error = at + "unknown step (no key names a kind of step)";
      return false;
    }
    // The reader refers to the step's JSON and ends with this pass of the loop, so an action must
    // hold copies of what it needs.
    ScenarioStep reader(s, *kind);
    try {
      ScenarioStep::Action action = kind->parse(reader);
      // Asked only after parse, which is what marks the keys as read.
      if (std::string extra = reader.unreadKey(); !extra.empty()) {
        error = at + "\"" + kind->name + "\" takes no \"" + extra + "\"";
        return false;
      }
      steps.push_back(Step{s, std::move(action)});
    } catch (const ScenarioStep::Fault& f) {
      error = at + f.message;
      return false;
    }
  }
  // Members change only from here on, when nothing can be refused any more; a failed load leaves
  // the earlier scenario whole.
  startScene_ = std::move(scene);
  steps_ = std::move(steps);
  store_ = std::move(store);
  return true;
}

void Scenario::applyStore() {
  if (store_.empty()) return;
  // Fetched at the time of the call, since Engine::openStore replaces the store: open the file
  // first, or the values go to the store it replaces.
  KeyValueStore& store = engine_.store();
  for (const auto& [key, value] : store_) store.setInt(key, value);
  store.flush();
}

// False has two meanings, told apart by `why`: still empty when the game quit, filled when the
// frame limit was reached. Callers must therefore pass in an empty `why`.
bool Scenario::frame(std::string& why) {
  if (engine_.os().quitRequested()) return false;  // the game has closed: no more frames
  if (frameLimit_ > 0 && framesRun_ >= frameLimit_)
    return why = "the run reached its limit of " + std::to_string(frameLimit_) + " frames", false;
  if (clock_.now) {
    double now = clock_.now();
    // A download in flight arrives in real time: game time must not run ahead of it.
    if (framedBefore_ && engine_.http().pending() > 0 && now < lastFrameAt_ + frameTime_) {
      clock_.sleepUntil(lastFrameAt_ + frameTime_);
      now = clock_.now();
    }
    // Noted even when nothing is in flight, so that a download starting later is paced from a
    // recent frame. A late frame moves the base along, and the lost time is not caught up.
    lastFrameAt_ = now;
    framedBefore_ = true;
  }
  engine_.frame(frameTime_);
  ++framesRun_;
  return true;
}

bool Scenario::frames(long count, std::string& why) {
  for (long i = 0; i < count; ++i)
    if (!frame(why)) return why.empty();
  return true;
}

bool Scenario::advance(double seconds, std::string& why) {
  double elapsed = 0.0;
  // The 1e-6 absorbs rounding: fifty frames of 0.02f add up to about 0.99999998, and without it a
  // wait of 1 s would take a 51st frame.
  for (long i = 0; i < kMaxFramesPerWait && elapsed + 1e-6 < seconds; ++i) {
    // Read before the frame, which may itself change the time scale. While paused deltaTime is 0,
    // so counting it would never bring the wait to its end.
    bool paused = engine_.time().timeScale() == 0.f;
    if (!frame(why)) return why.empty();
    elapsed += paused ? engine_.time().unscaledDeltaTime() : engine_.time().deltaTime();
  }
  return true;
}

bool Scenario::run(std::string& failure) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // Fresh for each step, because the frame functions take an empty `why` to mean that the game
    // quit.
    std::string why;
    std::string at = "step " + std::to_string(i + 1) + " " + shown(steps_[i].text) + ": ";
    // Quitting during the last step is a success; quitting with steps still to come fails at the
    // next one.
    if (engine_.os().quitRequested()) {
      failure = at + "the game quit before this step";
      return false;
    }
    if (!steps_[i].action(*this, why)) {
      failure = at + why;
      return false;
    }
  }
  return true;
}

bool Scenario::screenshot(const std::string& file, std::string& why) {
  if (!screenshot_) {
    Log::write("screenshot skipped: headless runs have no window");
    return true;
  }
  return screenshot_(file, why);
}

bool Scenario::key(const std::string& name, bool down, std::string& why) {
  if (key_) return key_(name, down, why);
  if (down)
    engine_.input().pressKey(name);
  else
    engine_.input().releaseKey(name);
  return true;
}

bool Scenario::controllerButton(const std::string& name, bool down, std::string& why) {
  if (controller_) return controller_(name, down, why);
  if (down)
    engine_.input().pressButton(name);
  else
    engine_.input().releaseButton(name);
  return true;
}

bool Scenario::mouseClick(glm::vec2 p, std::string& why) {
  if (mouseClick_) return mouseClick_(p, why);
  UISystem& ui = Env::ui();
  if (p.x < 0.f || p.y < 0.f || p.x >= static_cast<float>(ui.screenWidth()) ||
      p.y >= static_cast<float>(ui.screenHeight()))
    return why = "the point is outside the " + std::to_string(ui.screenWidth()) + "x" +
                 std::to_string(ui.screenHeight()) + " screen",
           false;
  // The flip keeps the point on the screen: at a height of 720, y = 0 becomes 719 and y = 719
  // becomes 0. Press and release follow with no frame between them.
  const glm::vec2 screen{p.x, static_cast<float>(ui.screenHeight()) - 1.f - p.y};
  ui.pointerDown(screen);
  ui.pointerUp(screen);
  return true;
}

}  // namespace od
