#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace od {

class Engine;

// Drives the live game from a JSON script: waits, input, clicks, calls and expectations. The
// format is documented in the README; QA, bots and the end-to-end tests rely on it.
class Scenario {
 public:
  Scenario(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

  // Reads and checks the file's shape; false with `error` set when it is malformed.
  bool loadFile(const std::filesystem::path& file, std::string& error);
  bool load(const nlohmann::json& doc, std::string& error);

  const std::string& startScene() const { return startScene_; }
  // Runs every step; false at the first failed step, with `failure` describing it.
  bool run(std::string& failure);

  // Runs frames until `seconds` of game time passed (real time while the time scale is 0).
  void advance(float seconds);
  void frames(long count);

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

 private:
  bool step(const nlohmann::json& s, std::string& why);

  Engine& engine_;
  float frameTime_;
  std::string startScene_;
  nlohmann::json steps_ = nlohmann::json::array();
  std::function<bool(const std::string&, std::string&)> screenshot_;
  std::function<bool(glm::vec2, std::string&)> mouseClick_;
  PressHandler key_;
  PressHandler controller_;
};

}  // namespace od
