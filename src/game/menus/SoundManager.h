#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The scene's sound service: one effects channel and one music channel, and five named sounds.
// The most recently enabled one is published as Instance for the static PlaySound.
class SoundManager final : public Component {
  OD_COMPONENT(SoundManager)
 public:
  enum class NameOfSounds : int {
    Button = 0,
    MainMenu = 1,
    GamePlay = 2,
    LevelComplete = 3,
    LevelFail = 4
  };

  ~SoundManager() override;

  AudioClip button;
  AudioClip MainMenu;
  AudioClip GamePlay;
  AudioClip LevelComplete;
  AudioClip LevelFail;
  Ref<AudioSource> soundSource;  // effects
  Ref<AudioSource> musicSource;  // music

  // Kept when the manager is disabled; cleared only when that manager is destroyed, so it never
  // points at a freed component after a scene change.
  static SoundManager* Instance;

  // Plays a named sound through Instance at volume 1; an id outside 0..4 does nothing.
  static void PlaySound(int id);
  static void PlaySound(NameOfSounds id) { PlaySound(static_cast<int>(id)); }

  // Puts the clip on a channel, sets volume and looping and plays it from the start,
  // replacing whatever that channel was playing.
  void playSound(const AudioClip& sound, float volume, bool isLoop);
  void playMusic(const AudioClip& sound, float volume, bool isLoop);

  void reflect(Reflector& r) override;
  void onEnable() override;

 private:
  // What a button's "PlaySound" binding calls.
  void PlaySoundById(int id) { PlaySound(id); }
  static void playOn(AudioSource* channel, const AudioClip& sound, float volume, bool isLoop);
};

}  // namespace od
