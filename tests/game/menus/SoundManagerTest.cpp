/*
 * Checks how SoundManager routes its five named sounds over two audio sources, one for effects and
 * one for music, and how it publishes itself through a static Instance. PlaySound is static and
 * goes through that Instance, so the fixture's manager must be the published one for the calls to
 * reach its sources. Ids, missing sources and a missing manager are tested for doing nothing worse
 * than staying silent.
 */
#include <gtest/gtest.h>

#include "game/menus/SoundManager.h"
#include "support/AudioFixture.h"

namespace od::test {
namespace {

using Sounds = SoundManager::NameOfSounds;

class SoundManagers : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    GameObject* go = make("Sound");
    sfx = make("Sfx", go)->addComponent<AudioSource>();
    music = make("Music", go)->addComponent<AudioSource>();
    sfx->volume = music->volume = 0.25f;  // PlaySound must set 1
    // Adding the component publishes it as Instance at once, without a frame. The clips and
    // sources can follow because they are looked up when a sound is played.
    sm = go->addComponent<SoundManager>();
    sm->button.path = "sounds/button.wav";
    sm->MainMenu.path = "sounds/menu.ogg";
    sm->GamePlay.path = "sounds/play.ogg";
    sm->LevelComplete.path = "sounds/complete.wav";
    sm->LevelFail.path = "sounds/fail.wav";
    sm->soundSource = sfx;
    sm->musicSource = music;
  }
  AudioSource* sfx = nullptr;
  AudioSource* music = nullptr;
  SoundManager* sm = nullptr;
};

TEST_F(SoundManagers, EachNamedSoundGoesToItsChannel) {
  struct Case {
    Sounds id;
    const char* clip;
    bool onMusic;
    bool loops;
  };
  // Only the button click uses the effect source. Both jingles share the music source but do not
  // loop, so they end by themselves.
  const Case cases[] = {
      {Sounds::Button, "sounds/button.wav", false, false},
      {Sounds::MainMenu, "sounds/menu.ogg", true, true},
      {Sounds::GamePlay, "sounds/play.ogg", true, true},
      {Sounds::LevelComplete, "sounds/complete.wav", true, false},
      {Sounds::LevelFail, "sounds/fail.wav", true, false},
  };
  ASSERT_EQ(SoundManager::Instance, sm);
  for (const Case& c : cases) {
    // Both channels are silenced first, so the check on the other source cannot trip over the
    // sound from the previous row.
    sfx->stop();
    music->stop();
    SoundManager::PlaySound(c.id);
    AudioSource* used = c.onMusic ? music : sfx;
    AudioSource* other = c.onMusic ? sfx : music;
    EXPECT_EQ(used->clip.path, c.clip);
    EXPECT_TRUE(used->isPlaying()) << c.clip;
    EXPECT_EQ(used->loop, c.loops) << c.clip;
    EXPECT_FLOAT_EQ(used->volume, 1.f) << c.clip;
    EXPECT_FALSE(other->isPlaying()) << c.clip;
  }
}

TEST_F(SoundManagers, JingleReplacesMenuMusicWhileTheEffectGoesOn) {
  // A known length makes the end predictable: the later wait of 2.5 s outlasts the 2 s jingle,
  // while a looping one would still be playing.
  audio.setClipLength("sounds/complete.wav", 2.f);
  SoundManager::PlaySound(Sounds::MainMenu);
  SoundManager::PlaySound(Sounds::Button);
  seconds(0.5);
  SoundManager::PlaySound(Sounds::LevelComplete);
  EXPECT_FALSE(audio.isClipPlaying("sounds/menu.ogg"));
  EXPECT_TRUE(audio.isClipPlaying("sounds/complete.wav"));
  EXPECT_TRUE(sfx->isPlaying());
  // The effect has kept its position half a second in, so starting a jingle touches the music
  // source alone.
  EXPECT_NEAR(sfx->time(), 0.5f, 0.02f);  // not restarted
  seconds(2.5);
  EXPECT_FALSE(music->isPlaying());  // once, not looped
  EXPECT_EQ(audio.playCount("sounds/complete.wav"), 1);
}

TEST_F(SoundManagers, OutOfRangeIdsDoNothing) {
  // Valid ids run from 0 to 4, so 5 is the first one past the end.
  for (int id : {-1, 5, 100}) {
    SoundManager::PlaySound(id);
    EXPECT_TRUE(sfx->clip.empty()) << id;
    EXPECT_TRUE(music->clip.empty()) << id;
    EXPECT_TRUE(audio.playingSources().empty()) << id;
  }
  EXPECT_TRUE(Log::seen("SoundManager: no sound with id 5"));
}

TEST_F(SoundManagers, ButtonsCallPlaySoundByName) {
  // Scene buttons pass a plain number through the call by name, and 2 stands for GamePlay.
  EXPECT_TRUE(sm->callMethod("PlaySound", Arg{2}));
  EXPECT_TRUE(audio.isClipPlaying("sounds/play.ogg"));
}

TEST_F(SoundManagers, ChannelWithoutSourceOrClipIsHarmless) {
  sm->soundSource = nullptr;
  SoundManager::PlaySound(Sounds::Button);
  EXPECT_FALSE(sfx->isPlaying());

  // Music has to be running first, or the check after the empty clip would prove nothing.
  SoundManager::PlaySound(Sounds::GamePlay);
  sm->LevelFail = {};
  SoundManager::PlaySound(Sounds::LevelFail);  // stops the music, plays nothing
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagers, InstanceIsTheLastEnabledAndClearedWhenItIsDestroyed) {
  GameObject* second = make("Second");
  auto* other = second->addComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance, other);
  other->setEnabled(false);
  EXPECT_EQ(SoundManager::Instance, other);  // disabling keeps it published
  // Already enabled, it must be switched off before switching it on can publish it again.
  sm->setEnabled(false);
  sm->setEnabled(true);
  EXPECT_EQ(SoundManager::Instance, sm);

  // The second manager still exists but is disabled, and it does not take over: Instance becomes
  // null once the published one is destroyed.
  GameObject::destroy(&sm->gameObject());
  frames(1);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  SoundManager::PlaySound(Sounds::MainMenu);  // nobody to play it: one line, no crash
  EXPECT_TRUE(Log::seen("SoundManager: no sound manager to play sound 1"));
}

}  // namespace
}  // namespace od::test
