/*
 * Checks the particle system through simulated frames: birth rate, direction, limits, duration,
 * activity and time scale. The fixture starts a predictable fountain, and each test changes fields
 * while it runs, since the system reads them as it updates. Particles are kept oldest first, and
 * several checks rely on that by reading the front or the back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A fountain at the origin: 10 births a second, long-lived, no spread, 5 m/s along +z.
class ParticleSystemTest : public EngineFixture {
 protected:
  // The fields are set before the object wakes, because waking starts play and the first births
  // should already use these values.
  void SetUp() override {
    EngineFixture::SetUp();
    go = make("Fountain");
    go->setActive(false);
    ps = go->addComponent<ParticleSystem>();
    ps->rateOverTime = 10.f;
    ps->startLifetime = 100.f;
    ps->startSpeed = 5.f;
    ps->spreadAngle = 0.f;
    go->setActive(true);
  }
  GameObject* go = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRateAlongItsForwardAxis) {
  EXPECT_TRUE(ps->isPlaying());
  seconds(1.0);
  // One either way is allowed, because births fall on whole frames.
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  go->transform().setEulerAngles({0, 90, 0});  // +z now points along world +x
  // Removes particles born before the turn, so the front one was launched along the new axis.
  ps->clear();
  frames(7);
  ASSERT_GT(ps->particleCount(), 0);
  const auto& p = ps->particles().front();
  EXPECT_NEAR(p.velocity.x, 5.f, 1e-3f);
  EXPECT_NEAR(p.velocity.z, 0.f, 1e-3f);
  EXPECT_GT(p.position.x, 0.f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirthsAndALoweredLimitDropsTheOldest) {
  ps->rateOverTime = 1000.f;
  ps->maxParticles = 5;
  seconds(1.0);
  EXPECT_EQ(ps->particleCount(), 5);
  // Births go to the back, so the back holds the youngest age.
  const float youngest = ps->particles().back().age;
  ps->maxParticles = 2;
  frames(1);
  ASSERT_EQ(ps->particleCount(), 2);
  // The survivor at the back is the same particle, one frame older: the limit removed the older
  // ones and let no new birth in.
  EXPECT_NEAR(ps->particles().back().age, youngest + kFrame, 1e-4f);
  ps->maxParticles = 0;
  frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionOffLetsTheLivingOnesFinish) {
  ps->startLifetime = 0.5f;
  seconds(1.0);
  ASSERT_GT(ps->particleCount(), 0);
  ps->setEmission(false);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  frames(1);
  int living = ps->particleCount();
  EXPECT_GT(living, 0);
  // Longer than the 0.5 s lifetime, so even a particle born just before emission stopped has died.
  seconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->setEmission(true);
  seconds(0.5);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDurationUnlessItLoops) {
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.2f;
  seconds(0.4);
  EXPECT_TRUE(ps->isEmitting());
  // 0.9 s in total: births end at 0.5 s and the last particle dies by about 0.7 s.
  seconds(0.5);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsItAndBackOnReplays) {
  seconds(1.0);
  go->setActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  go->setActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // Set while running it changes nothing yet; it counts at the next activation, which then leaves
  // the system stopped.
  ps->playOnAwake = false;
  go->setActive(false);
  go->setActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GameTimeDrivesItSoAPauseFreezesIt) {
  // With no spread and launch along z, gravity is the only thing that changes y, so the last check
  // sees it alone.
  ps->gravityModifier = 1.f;
  seconds(0.5);
  const int count = ps->particleCount();
  const glm::vec3 first = ps->particles().front().position;
  engine->time().setTimeScale(0.f);
  // Frames still run here, but with a time scale of zero neither births nor movement may advance.
  seconds(1.0);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles().front().position, first);
  engine->time().setTimeScale(1.f);
  frames(1);
  EXPECT_LT(ps->particles().front().position.y, first.y);  // falls
}

TEST_F(ParticleSystemTest, UnusableFieldsAreHeldToSafeValues) {
  ps->maxParticles = -3;
  ps->rateOverTime = std::nanf("");
  ps->startLifetime = -1.f;
  // The fields are corrected during an update, so frames must pass before they are read: the
  // negative limit and the NaN rate become 0, and the lifetime becomes positive.
  frames(2);
  EXPECT_EQ(ps->maxParticles, 0);
  EXPECT_EQ(ps->rateOverTime, 0.f);
  EXPECT_GT(ps->startLifetime, 0.f);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace od::test
