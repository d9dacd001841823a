/*
 * Keeps one source's playback state and reports changes to the service that tracks it. play() and
 * stop() first release the source through service_, then clear the state; play() goes on to
 * register with Env::audio() if the source is enabled and has a clip. The clip being played is
 * kept apart from the assignable `clip`, so the service can notice a swap.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"

namespace od {

AudioSource::~AudioSource() {
  // Destroyed without onDestroy (never woke) or with the scene: the service must not keep it.
  if (service_) service_->stopped(*this);
}

void AudioSource::play() {
  if (service_) service_->stopped(*this);  // replaces what was playing
  playing_ = false;
  paused_ = false;
  time_ = 0.f;
  playingClip_ = {};
  if (!isActiveAndEnabled()) {
    Log::write("AudioSource on " + gameObject().path() + " cannot play while inactive or disabled");
    return;
  }
  if (clip.empty()) {
    Log::write("AudioSource on " + gameObject().path() + " has no clip to play");
    return;
  }
  // Stores the clamped volume back, so playback starts from a value in 0..1.
  setVolume(volume);
  playingClip_ = clip;
  playing_ = true;
  // Comes last because the service reads playingClip_ and may start the back end at once.
  Env::audio().started(*this);
}

void AudioSource::stop() {
  if (service_) service_->stopped(*this);
  playing_ = false;
  paused_ = false;
  time_ = 0.f;
  playingClip_ = {};
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (service_) service_->sourcePaused(*this, true);
}

void AudioSource::unPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  if (service_) service_->sourcePaused(*this, false);
}

void AudioSource::setVolume(float v) {
  volume = v >= 0.f ? std::min(v, 1.f) : 0.f;  // NaN reads as silence
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.f;
  // Clamped again because `volume` is public and can change after play().
  return volume >= 0.f ? std::min(volume, 1.f) : 0.f;
}

void AudioSource::reflect(Reflector& r) {
  r.field("clip", clip);
  r.field("volume", volume);
  r.field("loop", loop);
  r.field("playOnAwake", playOnAwake);
  r.field("mute", mute);
  r.method("Play", this, &AudioSource::play);
  r.method("Stop", this, &AudioSource::stop);
  r.method("Pause", this, &AudioSource::pause);
  r.method("UnPause", this, &AudioSource::unPause);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

}  // namespace od
