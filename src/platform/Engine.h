#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AdMediation.h"
#include "platform/AudioService.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/OperatingSystem.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UISystem.h"

namespace od {

// Owns the services and runs the frame. Constructing one installs its services in Env; the
// destructor puts back what was there. The frame, in order:
//   input, finished downloads, pending Starts, fixed steps (FixedUpdate, step hooks, physics-step
//   routines), pending Starts, Update, routines, delayed calls, LateUpdate, audio and ads (real
//   time), frame hooks, deferred destruction, pending scene load.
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
  UISystem& ui() { return ui_; }
  AudioService& audio() { return audio_; }
  OperatingSystem& os() { return os_; }
  AdMediation& ads() { return ads_; }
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
  // Services outlive the scene, whose teardown may still call them.
  UISystem ui_;
  AudioService audio_;
  OperatingSystem os_;
  AdMediation ads_;
  SceneManager scenes_;
  std::vector<std::function<void()>> fixedHooks_;
  std::vector<std::function<void()>> frameHooks_;
  KeyValueStore* prevStore_;
  Time* prevTime_;
  Input* prevInput_;
  SceneManager* prevScenes_;
  UISystem* prevUi_;
  AudioService* prevAudio_;
  OperatingSystem* prevOs_;
  AdMediation* prevAds_;
};

}  // namespace od
