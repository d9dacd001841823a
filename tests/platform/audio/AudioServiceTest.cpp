/*
 * Checks how the audio service drives its sources: a pause of the whole listener, clip lengths
 * that end or wrap playback, a backend attached or removed while sources play, and a service
 * destroyed before its source. Sources find their service through Env, and the fixture's backend
 * logs calls as text such as "play sounds/radio.wav". The tests step time with seconds(), then
 * compare the sources' state and that log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/AudioFixture.h"

namespace od::test {
namespace {

class AudioServices : public AudioFixture {};

TEST_F(AudioServices, ListenerPauseKeepsSourcesPlayingButStopsTheirClocks) {
  attachBackend();
  AudioSource* s = source("Radio", "sounds/radio.wav");
  s->play();
  seconds(0.5);
  audio.setPause(true);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(s->isPlaying());
  float held = s->time();
  seconds(2.0);
  EXPECT_FLOAT_EQ(s->time(), held);

  // Started during the pause: playing, silent, waiting at 0.
  AudioSource* late = source("Late", "sounds/late.wav");
  late->play();
  seconds(0.5);
  EXPECT_TRUE(late->isPlaying());
  EXPECT_FLOAT_EQ(late->time(), 0.f);

  audio.setPause(false);
  seconds(0.5);
  EXPECT_NEAR(s->time(), held + 0.5f, 0.02f);
  EXPECT_NEAR(late->time(), 0.5f, 0.02f);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"play sounds/radio.wav", "listener paused",
                                                     "play sounds/late.wav", "listener on"}));
}

TEST_F(AudioServices, KnownLengthEndsOneShotsAndWrapsLoops) {
  audio.setClipLength("sounds/jingle.wav", 1.f);
  audio.setClipLength("sounds/music.ogg", 1.f);
  AudioSource* once = source("Jingle", "sounds/jingle.wav");
  AudioSource* looped = source("Music", "sounds/music.ogg");
  AudioSource* unknown = source("Radio", "sounds/radio.wav");
  looped->loop = true;
  once->play();
  looped->play();
  unknown->play();

  seconds(0.9);
  EXPECT_TRUE(once->isPlaying());
  // 0.9 + 0.2 is 1.1 s against a 1 s clip: the one-shot has ended and rewound to 0, while the loop
  // has wrapped to about 0.1.
  seconds(0.2);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.1f, 0.03f);

  seconds(60.0);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->time(), 1.f);
  EXPECT_TRUE(unknown->isPlaying());
  EXPECT_NEAR(unknown->time(), 61.1f, 0.2f);

  // Forgetting a length (or a bad one) goes back to "plays until stopped".
  audio.setClipLength("sounds/jingle.wav", -3.f);
  // A negative length reads back as 0, which stands for unknown, so the jingle now outlasts its
  // former 1 s.
  EXPECT_FLOAT_EQ(audio.clipLength("sounds/jingle.wav"), 0.f);
  once->play();
  seconds(2.0);
  EXPECT_TRUE(once->isPlaying());
}

TEST_F(AudioServices, BackendInstalledLaterPicksUpAndNullGoesSilent) {
  AudioSource* a = source("A", "sounds/a.wav");
  AudioSource* b = source("B", "sounds/b.wav");
  a->play();
  b->play();
  b->pause();
  audio.setPause(true);

  audio.setBackend(&backend);
  // The new backend gets the listener state first, then the sources in the order they were played;
  // a paused one arrives as play followed by pause.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"listener paused", "play sounds/a.wav",
                                                     "play sounds/b.wav", "pause sounds/b.wav"}));
  backend.calls.clear();
  audio.setBackend(nullptr);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"stop sounds/a.wav", "stop sounds/b.wav"}));
  // Going silent changes no state.
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPaused());
}

TEST_F(AudioServices, SourcesOutlivingTheirServiceAreLeftStopped) {
  AudioSource* s = source("Radio", "sounds/radio.wav");
  {
    auto other = std::make_unique<AudioService>();
    Env::setAudio(other.get());
    s->play();
    EXPECT_EQ(other->playingSources().size(), 1u);
    // Put back before other is destroyed at the closing brace, or Env would keep a pointer to a
    // freed service.
    Env::setAudio(&audio);
  }
  EXPECT_FALSE(s->isPlaying());
  s->stop();  // no dangling service behind it
  s->play();
  EXPECT_EQ(audio.playingSources().size(), 1u);
}

TEST_F(AudioServices, RegisteredForSceneFiles) {
  auto c = ComponentRegistry::global().create("AudioSource");
  // ASSERT stops here on a null result, since the next line dereferences it.
  ASSERT_TRUE(c);
  EXPECT_STREQ(c->typeName(), "AudioSource");
}

}  // namespace
}  // namespace od::test
