/*
 * Turns a sound id into a clip on one of two audio sources. The static PlaySound checks the id,
 * finds the enabled manager through Instance and picks clip, channel and looping; playSound and
 * playMusic then both end in playOn.
 */
#include "game/menus/SoundManager.h"

#include <string>

#include "platform/core/Log.h"

namespace od {

SoundManager* SoundManager::Instance = nullptr;

// Compares before clearing because a newer manager may already have enabled itself and taken over
// Instance.
SoundManager::~SoundManager() {
  // A scene change frees the manager; the published pointer must not outlive it.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::onEnable() {
  Instance = this;
}

void SoundManager::PlaySound(int id) {
  // Checked before the cast to the enum. LevelFail serves as the upper bound, so it has to stay
  // the highest value, and a new sound needs a case below as well.
  if (id < 0 || id > static_cast<int>(NameOfSounds::LevelFail)) {
    Log::write("SoundManager: no sound with id " + std::to_string(id));
    return;
  }
  SoundManager* sm = Instance;
  if (!sm) {
    Log::write("SoundManager: no sound manager to play sound " + std::to_string(id));
    return;
  }
  switch (static_cast<NameOfSounds>(id)) {
    case NameOfSounds::Button:
      sm->playSound(sm->button, 1.f, false);
      break;
    case NameOfSounds::MainMenu:
      sm->playMusic(sm->MainMenu, 1.f, true);
      break;
    case NameOfSounds::GamePlay:
      sm->playMusic(sm->GamePlay, 1.f, true);
      break;
    // The level results share the music channel, so they cut off the looping track, and nothing
    // here restarts it afterwards.
    case NameOfSounds::LevelComplete:
      sm->playMusic(sm->LevelComplete, 1.f, false);
      break;
    case NameOfSounds::LevelFail:
      sm->playMusic(sm->LevelFail, 1.f, false);
      break;
  }
}

void SoundManager::playSound(const AudioClip& sound, float volume, bool isLoop) {
  playOn(soundSource.get(), sound, volume, isLoop);
}

void SoundManager::playMusic(const AudioClip& sound, float volume, bool isLoop) {
  playOn(musicSource.get(), sound, volume, isLoop);
}

void SoundManager::playOn(AudioSource* channel, const AudioClip& sound, float volume, bool isLoop) {
  if (!channel) return;  // channel not wired in this scene
  // Clip, volume and looping are set before play so that the new sound starts with its own
  // settings, not those of the last one.
  channel->clip = sound;
  channel->setVolume(volume);
  channel->loop = isLoop;
  channel->play();
}

void SoundManager::reflect(Reflector& r) {
  r.field("button", button);
  r.field("MainMenu", MainMenu);
  r.field("GamePlay", GamePlay);
  r.field("LevelComplete", LevelComplete);
  r.field("LevelFail", LevelFail);
  r.field("soundSource", soundSource);
  r.field("musicSource", musicSource);
  // Bound through PlaySoundById, a plain member taking an int, since PlaySound is static and
  // overloaded.
  r.method("PlaySound", this, &SoundManager::PlaySoundById);
}

}  // namespace od
