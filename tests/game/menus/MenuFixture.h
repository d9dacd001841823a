#pragma once
// An engine with its own audio, OS and ad services, a fresh progress store, and (on request) a
// tiny asset folder whose scenes are empty, so scene changes can be followed by name.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/flow/Preferences.h"
#include "platform/AdMediation.h"
#include "platform/AudioService.h"
#include "platform/Env.h"
#include "platform/OperatingSystem.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

namespace od::test {

class MenuFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    Env::setAudio(&audio);
    Env::setOs(&os);
    Env::setAds(&ads);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Env::setAudio(nullptr);
    Env::setOs(nullptr);
    Env::setAds(nullptr);
    Preferences::DropInstance();
    if (!assetDir.empty()) std::filesystem::remove_all(assetDir);
  }

  // An empty live scene under this name, as after a scene load.
  void newScene(const std::string& name) {
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>(name));
  }

  // Scene files with no objects for each name, so a load by name succeeds.
  void emptyScenes(std::initializer_list<const char*> names) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assetDir = std::filesystem::temp_directory_path() /
               (std::string("od-menus-") + info->test_suite_name() + "-" + info->name());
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

  AudioService audio;
  OperatingSystem os;
  AdMediation ads;
  std::filesystem::path assetDir;
};

}  // namespace od::test
