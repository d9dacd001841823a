#pragma once
// An engine with its own audio, OS and ad services, a fresh progress store, and (on request) a
// tiny asset folder whose scenes are empty, so scene changes can be followed by name.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/flow/Preferences.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Env.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdMediation.h"
#include "platform/services/OperatingSystem.h"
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
  }

  // An empty live scene under this name, as after a scene load.
  void newScene(const std::string& name) {
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>(name));
  }

  AudioService audio;
  OperatingSystem os;
  AdMediation ads;
};

}  // namespace od::test
