#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/audio/AudioService.h"

struct Mix_Chunk;

namespace od {

class AudioSource;

// Plays the audio service's sources through SDL2_mixer: every clip (WAV or OGG) is decoded once
// into memory and played on a mixer channel of its own, with the source's volume, mute and
// loop. Decoding tells the service each clip's length, so one-shot sources end on time.
class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  MixerAudioBackend() = default;
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // False with `error` set when there is no sound device.
  bool open(const std::filesystem::path& assetDir, std::string& error);

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void pause(const AudioSource& source) override;
  void resume(const AudioSource& source) override;
  void refresh(const AudioSource& source) override;
  void setPaused(bool paused) override;

 private:
  Mix_Chunk* chunk(const std::string& clipPath);
  // The channel still playing this source's chunk, or -1 once the mixer gave it up.
  int channelOf(const AudioSource& source);

  struct Playing {
    int channel;
    Mix_Chunk* chunk;
  };
  std::filesystem::path assetDir_;
  bool open_ = false;
  bool paused_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be decoded
  std::map<const AudioSource*, Playing> playing_;
  std::set<const AudioSource*> heldSources_;  // paused one by one
};

}  // namespace od
