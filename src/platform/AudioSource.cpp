/*
 * Keeps a source's playback state and tells the audio service about starts, stops and pauses. Play
 * first drops whatever was playing, then checks that the source is active and has a clip before it
 * registers again. Disabling and destroying both go through Stop.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioService.h"
#include "platform/Env.h"
#include "platform/Log.h"

namespace od {

AudioSource::~AudioSource() {
  // Destroyed without OnDestroy (never woke) or with the scene: the service must not keep it.
  if (service_) service_->stopped(*this);
}

void AudioSource::Play() {
  if (service_) service_->stopped(*this);  // replaces what was playing
  // The state is reset before the checks, so a refused Play leaves the source stopped rather than
  // marked as playing its old clip.
  playing_ = false;
  paused_ = false;
  time_ = 0.f;
  playingClip_ = {};
  if (!isActiveAndEnabled()) {
    Log::Write("AudioSource on " + gameObject().path() + " cannot play while inactive or disabled");
    return;
  }
  if (clip.empty()) {
    Log::Write("AudioSource on " + gameObject().path() + " has no clip to play");
    return;
  }
  // Writes the clamped value back into the field, so a volume of 1.5 becomes 1 before the service
  // hears of the start.
  setVolume(volume);
  playingClip_ = clip;
  playing_ = true;
  Env::audio().started(*this);
}

void AudioSource::Stop() {
  if (service_) service_->stopped(*this);
  playing_ = false;
  paused_ = false;
  time_ = 0.f;
  playingClip_ = {};
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (service_) service_->sourcePaused(*this, true);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  if (service_) service_->sourcePaused(*this, false);
}

void AudioSource::setVolume(float v) {
  volume = v >= 0.f ? std::min(v, 1.f) : 0.f;  // NaN reads as silence
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.f;
  // Clamped again on reading, since the field may have changed since the last setVolume; NaN fails
  // the comparison and gives 0.
  return volume >= 0.f ? std::min(volume, 1.f) : 0.f;
}

void AudioSource::reflect(Reflector& r) {
  r.field("clip", clip);
  r.field("volume", volume);
  r.field("loop", loop);
  r.field("playOnAwake", playOnAwake);
  r.field("mute", mute);
  r.method("Play", this, &AudioSource::Play);
  r.method("Stop", this, &AudioSource::Stop);
  r.method("Pause", this, &AudioSource::Pause);
  r.method("UnPause", this, &AudioSource::UnPause);
}

// OnDisable has reset the position, so re-enabling starts the clip from the beginning instead of
// resuming it.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace od
