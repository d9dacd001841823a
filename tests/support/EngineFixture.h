#pragma once
// A live engine with an empty scene, stepped by hand: build a few objects, run frames or
// seconds, check. Every test gets its own engine, store and scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace od::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      registerPlatformComponents(ComponentRegistry::global());
      RegisterGameComponents(ComponentRegistry::global());
      return true;
    }();
    (void)registered;
    Log::setEcho(false);
    Log::clearHistory();
    engine = std::make_unique<Engine>();
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
  }
  void TearDown() override {
    engine.reset();
    Log::setEcho(true);
    if (!assetDir.empty()) std::filesystem::remove_all(assetDir);
  }

  // An asset folder of scene files with no objects, one per name in build order, so loads by
  // name can be followed. Removed after the test.
  void emptyScenes(std::initializer_list<const char*> names) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assetDir = std::filesystem::temp_directory_path() /
               (std::string("od-scenes-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(assetDir);
    std::filesystem::create_directories(assetDir / "scenes");
    std::string list;
    for (const char* n : names) {
      std::ofstream(assetDir / "scenes" / (std::string(n) + ".json")) << R"({"objects": []})";
      list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    }
    std::ofstream(assetDir / "scenes" / "build.json") << "{\"scenes\": [" << list << "]}";
    engine->scenes().setAssetDir(assetDir);
    ASSERT_TRUE(engine->scenes().loadBuildList());
  }
  std::string sceneName() const { return engine->scenes().activeSceneName(); }

  GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    return scene->createObject(name, parent ? &parent->transform() : nullptr);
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
  std::filesystem::path assetDir;  // set by emptyScenes
};

}  // namespace od::test
