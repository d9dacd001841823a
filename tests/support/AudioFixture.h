#pragma once
// An engine whose frames also advance its own audio service, with a back end that writes down
// every call it gets.
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace od::test {

class RecordingAudioBackend final : public AudioBackend {
 public:
  std::vector<std::string> calls;
  void play(const AudioSource& s) override { calls.push_back("play " + s.clip.path); }
  void stop(const AudioSource& s) override { calls.push_back("stop " + s.clip.path); }
  void pause(const AudioSource& s) override { calls.push_back("pause " + s.clip.path); }
  void resume(const AudioSource& s) override { calls.push_back("resume " + s.clip.path); }
  void refresh(const AudioSource& s) override { (void)s; }
  void setPaused(bool p) override { calls.push_back(p ? "listener paused" : "listener on"); }
};

class AudioFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Env::setAudio(&audio);
    engine->addFrameHook([this] { audio.update(engine->time().unscaledDeltaTime()); });
  }
  void TearDown() override {
    EngineFixture::TearDown();  // the scene's sources go first
    Env::setAudio(nullptr);
  }

  // Installs the recording back end and forgets the state sync it gets on installation.
  void attachBackend() {
    audio.setBackend(&backend);
    backend.calls.clear();
  }
  AudioSource* source(const std::string& objectName, const std::string& clip) {
    auto* s = make(objectName)->addComponent<AudioSource>();
    s->clip.path = clip;
    return s;
  }

  AudioService audio;
  RecordingAudioBackend backend;
};

}  // namespace od::test
