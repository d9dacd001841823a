#pragma once
#include <string>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"

namespace od {

class AudioService;

// A sound emitter on a scene object. The clip is an asset path; the audio service (Env::audio())
// keeps the clock of every playing source and hands the real playback to its back end, if any.
//
// States: stopped, playing, paused (by pause()). During the global listener pause
// (AudioService::setPause) a playing source stays playing: isPlaying() is still true, but it
// is silent and its time() stands still until the pause is lifted.
//
// Enabling the component with `playOnAwake` on starts it; disabling or destroying it stops it.
class AudioSource final : public Component {
  OD_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClip clip;
  float volume = 1.f;  // 0..1; values outside are clamped on use
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  // From the start of the clip, replacing whatever this source was playing. A source with no
  // clip, or that is not active and enabled, logs one line and stays stopped.
  void play();
  void stop();
  // Holds a playing source where it is; UnPause goes on from there.
  void pause();
  void unPause();

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  float time() const { return time_; }  // seconds into the clip

  void setVolume(float v);
  float effectiveVolume() const;  // clamped volume, 0 while muted

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioService;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.f;
  AudioClip playingClip_;            // what play() started; writing another `clip` stops it
  AudioService* service_ = nullptr;  // the service that tracks this source while it plays
};

}  // namespace od
