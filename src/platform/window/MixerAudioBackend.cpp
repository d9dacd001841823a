/*
 * Maps each playing source to the mixer channel and chunk it was given, and turns the service's
 * calls into SDL_mixer calls on that channel. open must succeed before play makes a sound; without
 * it the calls only keep the paused state. The mixer hands out channels itself and reuses finished
 * ones, so channelOf checks an entry before it is used. A sound is resumed only when neither the
 * global pause nor the source's own hold applies.
 */
#include "platform/window/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"

namespace od {

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Channels must stop before their chunks are freed, as the mixer reads the samples while
  // playing.
  Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::open(const std::filesystem::path& assetDir, std::string& error) {
  assetDir_ = assetDir;
#if defined(__linux__)
  // Without a sound card or sound server, ALSA's probing prints a page of complaints; one line
  // from us says the same. SDL_AUDIODRIVER still forces a driver.
  if (!std::getenv("SDL_AUDIODRIVER")) {
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path run = runtime ? runtime : "";
    bool server = runtime && (std::filesystem::exists(run / "pulse" / "native", ec) ||
                              std::filesystem::exists(run / "pipewire-0", ec));
    if (!server && !std::getenv("PULSE_SERVER") && !std::filesystem::exists("/dev/snd", ec)) {
      error = "no sound device";
      return false;
    }
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // 1024 frames at 44100 Hz is about 23 ms of sound per buffer.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no sound: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

// A clip that fails to load is stored as null, so it is logged once and not tried again.
Mix_Chunk* MixerAudioBackend::chunk(const std::string& clipPath) {
  if (clipPath.empty()) return nullptr;
  auto it = chunks_.find(clipPath);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV((assetDir_ / clipPath).string().c_str());
  if (!c) {
    Log::write("sound " + clipPath + ": " + Mix_GetError());
  } else {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Loading converts to the device's format, so the length follows from that: 16 bit stereo is 4
    // bytes a sample, and 352800 bytes at 44100 Hz last 2 s.
    int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frequency > 0 && bytesPerSample > 0)
      Env::audio().setClipLength(
          clipPath, static_cast<float>(c->alen) / static_cast<float>(bytesPerSample * frequency));
  }
  chunks_[clipPath] = c;
  return c;
}

// Drops the entry when it is stale, so callers must not hold an iterator into playing_ across the
// call.
int MixerAudioBackend::channelOf(const AudioSource& source) {
  auto it = playing_.find(&source);
  if (it == playing_.end()) return -1;
  int ch = it->second.channel;
  // A finished channel may since have been handed to another sound.
  if (Mix_GetChunk(ch) != it->second.chunk || (!Mix_Playing(ch) && !Mix_Paused(ch))) {
    playing_.erase(it);
    return -1;
  }
  return ch;
}

void MixerAudioBackend::play(const AudioSource& source) {
  if (!open_) return;
  stop(source);
  Mix_Chunk* c = chunk(source.clip.path);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
  if (ch < 0) {
    Log::write("sound " + source.clip.path + ": every mixer channel is busy");
    return;
  }
  // Whoever had this channel before has finished.
  for (auto it = playing_.begin(); it != playing_.end();)
    it = it->second.channel == ch ? playing_.erase(it) : std::next(it);
  // One channel has one owner here: with two sources on the same clip, comparing chunks in
  // channelOf could not tell them apart.
  playing_[&source] = {ch, c};
  Mix_Volume(ch, static_cast<int>(source.effectiveVolume() * MIX_MAX_VOLUME));
  // A sound started during the global pause waits for setPaused(false).
  if (paused_) Mix_Pause(ch);
}

void MixerAudioBackend::stop(const AudioSource& source) {
  heldSources_.erase(&source);
  int ch = channelOf(source);
  if (ch >= 0) Mix_HaltChannel(ch);
  playing_.erase(&source);
}

void MixerAudioBackend::pause(const AudioSource& source) {
  heldSources_.insert(&source);
  int ch = channelOf(source);
  if (ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::resume(const AudioSource& source) {
  heldSources_.erase(&source);
  int ch = channelOf(source);
  if (ch >= 0 && !paused_) Mix_Resume(ch);
}

void MixerAudioBackend::refresh(const AudioSource& source) {
  int ch = channelOf(source);
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(source.effectiveVolume() * MIX_MAX_VOLUME));
}

void MixerAudioBackend::setPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Lifting the global pause must not wake sources paused on their own.
  std::vector<const AudioSource*> sources;
  // A copy of the keys, since channelOf may erase from playing_.
  for (auto& [source, p] : playing_) sources.push_back(source);
  for (const AudioSource* s : sources) {
    int ch = channelOf(*s);
    if (ch >= 0 && !heldSources_.count(s)) Mix_Resume(ch);
  }
}

}  // namespace od
