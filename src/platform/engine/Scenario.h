#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/ScenarioStep.h"

namespace od {

class Engine;

// Drives the live game from a JSON script: waits, input, clicks, calls and expectations. The
// format is documented in the README; QA, bots and the end-to-end tests rely on it. The kinds
// of step are listed in ScenarioSteps; every step is checked when the scenario is loaded.
class Scenario {
 public:
  // Wall-clock time for pacing the frames behind downloads; tests pass one of their own.
  struct Clock {
    std::function<double()> now;             // seconds, steadily increasing
    std::function<void(double)> sleepUntil;  // returns once now() reaches the time given
    static Clock realTime();
  };

  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
  static constexpr int kMaxJsonDepth = 64;

  Scenario(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

  // Reads and checks the file; false with `error` set (naming the step and field at fault).
  bool loadFile(const std::filesystem::path& file, std::string& error);
  bool load(const nlohmann::json& doc, std::string& error);

  const std::string& startScene() const { return startScene_; }
  // The scenario's "store": keys written to the persistent store before its first scene loads
  // (a walkthrough of level 5 unlocks it first, as five levels played would have).
  void applyStore();
  // Runs every step; false at the first failed step, with `failure` describing it.
  bool run(std::string& failure);

  // Runs frames until `seconds` of game time passed (real time while the time scale is 0). A
  // game that quits ends it early; false with `why` set when the frame limit is reached.
  bool advance(double seconds, std::string& why);
  bool frames(long count, std::string& why);
  void advance(double seconds) {
    std::string why;
    advance(seconds, why);
  }
  void frames(long count) {
    std::string why;
    frames(count, why);
  }

  // While a download is in flight, frames wait for the clock so that game time runs no faster
  // than real time (what a player sees after 3 s is what a run of 3 s shows); with nothing in
  // flight they run at once. Without a clock (the default) frames never wait.
  void setPacing(Clock clock) { clock_ = std::move(clock); }
  // The most frames the whole run may take (0: no limit); a step that would run more fails.
  void setFrameLimit(long frames) { frameLimit_ = frames; }
  long framesRun() const { return framesRun_; }

  Engine& engine() { return engine_; }
  float frameTime() const { return frameTime_; }

  // What {"screenshot": FILE} steps do: a window back end writes its picture (false with the
  // reason fails the step). Without one the step is skipped with a log line.
  void setScreenshotHandler(std::function<bool(const std::string&, std::string&)> handler) {
    screenshot_ = std::move(handler);
  }
  // What {"mouse_click": [x, y]} steps do: a window back end sends a real left-button press and
  // release at x, y (window units from the top-left, as the mouse reports them) through its
  // event loop. Without one the UI's pointer takes the same point, flipped to its bottom-left
  // origin.
  void setMouseClickHandler(std::function<bool(glm::vec2, std::string&)> handler) {
    mouseClick_ = std::move(handler);
  }
  // What key_down / key_up and controller_down / controller_up steps do: a window back end
  // sends real SDL events (a key, a controller button) through its event loop; false with the
  // reason fails the step. Without one they go to Env::input() directly.
  using PressHandler = std::function<bool(const std::string& name, bool down, std::string& why)>;
  void setKeyHandler(PressHandler handler) { key_ = std::move(handler); }
  void setControllerHandler(PressHandler handler) { controller_ = std::move(handler); }

  bool screenshot(const std::string& file, std::string& why);
  bool mouseClick(glm::vec2 at, std::string& why);
  bool key(const std::string& name, bool down, std::string& why);
  bool controllerButton(const std::string& name, bool down, std::string& why);

 private:
  struct Step {
    nlohmann::json text;  // as written, for the failure message
    ScenarioStep::Action action;
  };

  // One frame, paced when a download is in flight. False when no frame may run any more.
  bool frame(std::string& why);

  Engine& engine_;
  float frameTime_;
  std::string startScene_;
  std::vector<Step> steps_;
  std::vector<std::pair<std::string, int>> store_;
  std::function<bool(const std::string&, std::string&)> screenshot_;
  std::function<bool(glm::vec2, std::string&)> mouseClick_;
  PressHandler key_;
  PressHandler controller_;
  Clock clock_;
  double lastFrameAt_ = 0.0;
  bool framedBefore_ = false;
  long frameLimit_ = 0;
  long framesRun_ = 0;
};

}  // namespace od
