#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/TweenService.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Input.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavWorld.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdMediation.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/UISystem.h"

namespace od {

// Owns the services and runs the frame. Constructing one installs its services in Env; the
// destructor puts back what was there. The frame, in order:
//   input, finished downloads, pending Starts, the UI's keys and controller buttons, fixed steps
//   (FixedUpdate, physics, step hooks, physics-step routines), pending Starts, Update, routines,
//   delayed calls, navigation agents, tweens, LateUpdate, audio and ads (real time), body
//   interpolation, frame hooks, deferred destruction, pending scene load.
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
  PhysicsWorld& physics() { return physics_; }
  HttpClient& http() { return http_; }
  TweenService& tweens() { return tweens_; }
  NavWorld& nav() { return nav_; }
  // Replaces the store by one kept in `file` (empty: memory only).
  void openStore(const std::filesystem::path& file);

  void frame(float unscaledDeltaTime);

  // Further services hook into the frame here.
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
  PhysicsWorld physics_;
  HttpClient http_;
  TweenService tweens_;
  NavWorld nav_;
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
  PhysicsWorld* prevPhysics_;
  HttpClient* prevHttp_;
  TweenService* prevTweens_;
  NavWorld* prevNav_;
};

}  // namespace od
