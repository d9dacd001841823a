/*
 * Tracks the sources that are playing or paused and advances their clocks, with an optional back
 * end making the sound. AudioSource calls started() and stopped() as its playback changes; these
 * keep sources_, the source's service_ pointer and the back end in step. update() then ends, wraps
 * or refreshes the playing sources, and keeps the same clocks with no back end installed.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Env.h"

namespace od {

AudioBackend::~AudioBackend() = default;

AudioService& Env::audio() {
  // Code running without an engine (tools, some tests) still gets a working, silent service.
  static AudioService fallback;
  return slots().audio ? *slots().audio : fallback;
}

void Env::setAudio(AudioService* audio) {
  slots().audio = audio;
}

AudioService::~AudioService() {
  // Sources may outlive the service (a test's or tool's own); leave them stopped, not dangling.
  for (AudioSource* s : sources_) {
    // Written directly instead of through stop(), which would edit sources_ during this loop.
    s->service_ = nullptr;
    s->playing_ = false;
    s->paused_ = false;
    s->time_ = 0.f;
  }
}

void AudioService::setBackend(AudioBackend* backend) {
  if (backend_ == backend) return;
  if (backend_)
    for (AudioSource* s : sources_) backend_->stop(*s);
  backend_ = backend;
  if (!backend_) return;
  // The new back end picks up what is already going on.
  backend_->setPaused(paused_);
  for (AudioSource* s : sources_) {
    backend_->play(*s);
    // Played first, then held, so a later resume() concerns a source the back end has already been
    // given.
    if (s->paused_) backend_->pause(*s);
  }
}

void AudioService::setPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (backend_) backend_->setPaused(paused_);
}

void AudioService::setClipLength(const std::string& clipPath, float seconds) {
  if (seconds > 0.f && std::isfinite(seconds))
    lengths_[clipPath] = seconds;
  else
    lengths_.erase(clipPath);
}

float AudioService::clipLength(const std::string& clipPath) const {
  auto it = lengths_.find(clipPath);
  return it == lengths_.end() ? 0.f : it->second;
}

void AudioService::update(float unscaledDt) {
  // The negated test turns away NaN as well as zero and negative steps.
  if (paused_ || !(unscaledDt > 0.f)) return;
  // Stopping a source edits sources_: walk a copy.
  std::vector<AudioSource*> live = sources_;
  for (AudioSource* s : live) {
    if (s->service_ != this || !s->playing_ || s->paused_) continue;
    if (s->clip != s->playingClip_) {  // the clip was swapped under it
      s->stop();
      continue;
    }
    s->time_ += unscaledDt;
    float length = clipLength(s->playingClip_.path);
    if (length > 0.f && s->time_ >= length) {
      if (!s->loop) {
        s->stop();
        continue;
      }
      // fmod copes with a step longer than the clip: at length 2, a time of 6.5 wraps to 0.5.
      s->time_ = std::fmod(s->time_, length);
    }
    if (backend_) backend_->refresh(*s);
  }
}

bool AudioService::isClipPlaying(const std::string& clipPath) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const AudioSource* s) {
    return s->isPlaying() && s->playingClip_.path == clipPath;
  });
}

int AudioService::playCount(const std::string& clipPath) const {
  auto it = playCounts_.find(clipPath);
  return it == playCounts_.end() ? 0 : it->second;
}

void AudioService::started(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
  source.service_ = this;
  // Needs playingClip_ to be set already, and counts a restart as another play.
  ++playCounts_[source.playingClip_.path];
  if (backend_) backend_->play(source);
}

void AudioService::stopped(AudioSource& source) {
  // play() and stop() clear the clip and time only after this call, so the back end still sees
  // what was playing.
  if (backend_) backend_->stop(source);
  forget(source);
}

void AudioService::sourcePaused(AudioSource& source, bool on) {
  if (!backend_) return;
  if (on)
    backend_->pause(source);
  else
    backend_->resume(source);
}

void AudioService::forget(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
  // With service_ cleared, a second stop() or the source's destructor skips the service.
  source.service_ = nullptr;
}

}  // namespace od
