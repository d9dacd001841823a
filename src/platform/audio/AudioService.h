#pragma once
#include <map>
#include <string>
#include <vector>

namespace od {

class AudioSource;

// What a real mixer implements. The service calls it for every change of a source's playback;
// headless there is none and nothing is heard, while the service keeps the same state.
class AudioBackend {
 public:
  virtual ~AudioBackend();
  // Start `source`'s clip at source.time() with its volume, mute and loop settings.
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void pause(const AudioSource& source) = 0;
  virtual void resume(const AudioSource& source) = 0;
  // Volume, mute or loop of a playing source may have changed; called every frame.
  virtual void refresh(const AudioSource& source) = 0;
  // The global listener pause: silence everything / go on.
  virtual void setPaused(bool paused) = 0;
};

// The engine's audio: the clocks of the playing sources, the global listener pause, the known
// clip lengths, and the optional back end that makes the sound.
class AudioService {
 public:
  AudioService() = default;
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // nullptr: silent. The back end must outlive its installation here.
  void setBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }

  // The global listener pause: playing sources stay playing but silent and their clocks stop.
  void setPause(bool paused);
  bool paused() const { return paused_; }

  // A clip's length in seconds, when someone knows it (the mixer after decoding, tests).
  // Without one a non-looping source plays until stopped or replaced. <= 0 forgets it.
  void setClipLength(const std::string& clipPath, float seconds);
  float clipLength(const std::string& clipPath) const;  // 0 when unknown

  // Engine side, once a frame: advances the playing sources in real (unscaled) time; a
  // non-looping source whose clip length is known stops at its end, a looping one wraps.
  void update(float unscaledDt);

  // What is going on, for tests, scenarios and the dump.
  const std::vector<AudioSource*>& playingSources() const { return sources_; }
  bool isClipPlaying(const std::string& clipPath) const;
  int playCount(const std::string& clipPath) const;  // play() calls that started this clip

 private:
  friend class AudioSource;
  void started(AudioSource& source);
  void stopped(AudioSource& source);
  void sourcePaused(AudioSource& source, bool on);
  void forget(AudioSource& source);

  AudioBackend* backend_ = nullptr;
  bool paused_ = false;
  std::vector<AudioSource*> sources_;  // playing or paused sources
  std::map<std::string, float> lengths_;
  std::map<std::string, int> playCounts_;
};

}  // namespace od
