#pragma once
// A live engine with an empty scene, stepped by hand: build a few objects, run frames or
// seconds, check. Every test gets its own engine, store and scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace od::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      RegisterPlatformComponents(ComponentRegistry::global());
      RegisterGameComponents(ComponentRegistry::global());
      return true;
    }();
    (void)registered;
    Log::SetEcho(false);
    Log::ClearHistory();
    engine = std::make_unique<Engine>();
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
  }
  void TearDown() override {
    engine.reset();
    Log::SetEcho(true);
  }

  GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    return scene->CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  // Runs frames until `seconds` of real frame time went by.
  void seconds(double s, float dt = kFrame) {
    int n = static_cast<int>(s / dt + 0.5);
    frames(n, dt);
  }

  static constexpr float kFrame = 1.f / 60.f;
  std::unique_ptr<Engine> engine;
  Scene* scene = nullptr;
};

}  // namespace od::test
