/*
 * Checks one audio source at a time: play, pause, resume and stop, replacing its clip, starting on
 * enable, refusing to play, and volume limits. A call on the source changes its state at once and
 * shows up in the service's list of playing sources and play counts. Its clock moves only as
 * frames run, and a swapped clip is noticed there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/AudioFixture.h"

namespace od::test {
namespace {

class AudioSources : public AudioFixture {};

TEST_F(AudioSources, PlayRunsInRealTimeAndStopRewinds) {
  AudioSource* s = source("Radio", "sounds/radio.wav");
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  EXPECT_TRUE(audio.isClipPlaying("sounds/radio.wav"));

  // Game pause (time scale 0) does not hold sounds.
  engine->time().setTimeScale(0.f);
  seconds(1.0);
  EXPECT_NEAR(s->time(), 1.f, 0.02f);
  EXPECT_TRUE(s->isPlaying());  // length unknown: plays until stopped

  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  EXPECT_TRUE(audio.playingSources().empty());
  seconds(0.5);
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSources, PauseHoldsTheClipAndUnPauseGoesOn) {
  AudioSource* s = source("Radio", "sounds/radio.wav");
  s->unPause();  // not playing: nothing to resume
  EXPECT_FALSE(s->isPlaying());
  // Pausing a source that is not playing must not mark it paused, or a later unPause() could
  // resume something that was never started.
  s->pause();
  EXPECT_FALSE(s->isPaused());

  s->play();
  seconds(0.5);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  float held = s->time();
  seconds(1.0);
  EXPECT_FLOAT_EQ(s->time(), held);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  seconds(0.5);
  // 0.5 s before the pause plus 0.5 s after it; the second spent paused adds nothing.
  EXPECT_NEAR(s->time(), 1.f, 0.03f);

  // Play while paused starts over.
  s->pause();
  s->play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSources, PlayAgainOrAnotherClipReplacesWhatWasPlaying) {
  attachBackend();
  AudioSource* s = source("Radio", "sounds/a.wav");
  s->play();
  seconds(0.5);
  s->play();
  EXPECT_FLOAT_EQ(s->time(), 0.f);
  s->clip.path = "sounds/b.wav";
  s->play();
  EXPECT_EQ(backend.calls,
            (std::vector<std::string>{"play sounds/a.wav", "stop sounds/a.wav", "play sounds/a.wav",
                                      "stop sounds/b.wav", "play sounds/b.wav"}));
  EXPECT_EQ(audio.playCount("sounds/a.wav"), 2);
  EXPECT_EQ(audio.playCount("sounds/b.wav"), 1);
  EXPECT_EQ(audio.playingSources().size(), 1u);

  // Swapping the clip without play() ends the old one, as a mixer would.
  s->clip.path = "sounds/c.wav";
  // The swap is noticed by the per-frame work, so one frame has to pass before isPlaying() turns
  // false.
  frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(audio.isClipPlaying("sounds/b.wav"));
}

TEST_F(AudioSources, PlayOnAwakeFollowsEnableAndDestroyLeavesNothingBehind) {
  GameObject* go = make("Siren");
  // Switched off first so that the clip and playOnAwake are set before the source is enabled;
  // enabling is what starts it.
  go->setActive(false);
  auto* s = go->addComponent<AudioSource>();
  s->clip.path = "sounds/siren.wav";
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  go->setActive(true);
  EXPECT_TRUE(s->isPlaying());

  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->setEnabled(true);
  EXPECT_TRUE(s->isPlaying());

  GameObject::destroy(go);
  frames(2);
  EXPECT_TRUE(audio.playingSources().empty());
  frames(2);  // the service must not touch the freed source
}

TEST_F(AudioSources, RefusesToPlayWithoutClipOrWhileInactive) {
  AudioSource* none = source("Silent", "");
  none->play();
  EXPECT_FALSE(none->isPlaying());
  // A refused play() leaves a log line with the object's path and registers nothing with the
  // service.
  EXPECT_TRUE(Log::seen("AudioSource on /Silent has no clip to play"));

  AudioSource* off = source("Off", "sounds/a.wav");
  off->gameObject().setActive(false);
  off->play();
  EXPECT_FALSE(off->isPlaying());
  EXPECT_TRUE(Log::seen("AudioSource on /Off cannot play while inactive or disabled"));
  EXPECT_TRUE(audio.playingSources().empty());
}

TEST_F(AudioSources, VolumeIsClampedAndMuteSilences) {
  struct Case {
    float in;
    float out;
  };
  // Both routes must agree: setVolume() stores the clamped value, and effectiveVolume() clamps
  // whatever was written to the field. Out of range goes to the nearer limit, 2 to 1 and -1 to 0;
  // NaN has no nearer limit and counts as 0.
  const Case cases[] = {{0.5f, 0.5f},
                        {-1.f, 0.f},
                        {2.f, 1.f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.f},
                        {std::numeric_limits<float>::infinity(), 1.f}};
  AudioSource* s = source("Radio", "sounds/a.wav");
  for (const Case& c : cases) {
    s->setVolume(c.in);
    EXPECT_FLOAT_EQ(s->volume, c.out) << c.in;
    s->volume = c.in;  // written directly, as a scene file does
    EXPECT_FLOAT_EQ(s->effectiveVolume(), c.out) << c.in;
  }
  s->volume = 3.f;
  s->play();
  // play() writes the clamped volume back into the field, so 3 has become 1.
  EXPECT_FLOAT_EQ(s->volume, 1.f);
  s->mute = true;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.f);
  EXPECT_TRUE(s->isPlaying());  // muted sources still run
}

}  // namespace
}  // namespace od::test
