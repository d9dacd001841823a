#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace od {

// Owns the services and runs the frame. Constructing one installs its services in Env; the
// destructor puts back what was there. The frame, in order:
//   input, pending Starts, fixed steps (FixedUpdate, step hooks, physics-step routines),
//   pending Starts, Update, routines, delayed calls, LateUpdate, frame hooks,
//   deferred destruction, pending scene load.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  KeyValueStore& store() { return *store_; }
  // Replaces the store by one kept in `file` (empty: memory only).
  void openStore(const std::filesystem::path& file);

  void frame(float unscaledDeltaTime);

  // Platform services (physics, UI, audio) hook into the frame here.
  void addFixedStepHook(std::function<void()> hook) { fixedHooks_.push_back(std::move(hook)); }
  void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

  static constexpr int kMaxFixedStepsPerFrame = 8;

 private:
  Time time_;
  Input input_;
  std::unique_ptr<KeyValueStore> store_;
  SceneManager scenes_;
  std::vector<std::function<void()>> fixedHooks_;
  std::vector<std::function<void()>> frameHooks_;
  KeyValueStore* prevStore_;
  Time* prevTime_;
  Input* prevInput_;
  SceneManager* prevScenes_;
};

}  // namespace od
