/*
 * Works a mixer through its pouring axis and its on, off and unload calls, and checks chute, arm,
 * drum, particle stream and buttons. In each physics step the axis sets the chute's state, which
 * tilts the chute and raises or lowers the particle count. Switching on first swings the arm for
 * about a second, and only then does the drum turn and the unload button appear.
 */
#include "game/machines/Mixture.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"

namespace od {
namespace {

using J = LimitedJointStep;

class MixtureTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* mixer = make("Mixer");
    chute = joint("Chute", {}, mixer);
    drum = joint("Drum", {}, mixer);
    arm = joint("Arm", {0, 90, 90}, mixer);
    arm->transform().setLocalPosition({0.05f, 0.8f, -1.2f});
    stream = make("Stream", chute)->addComponent<ParticleSystem>();
    onBtn = make("On");
    offBtn = make("Off");
    unloadBtn = make("Unload");
    // The buttons begin as for a mixer at rest, so the later checks show real changes.
    offBtn->setActive(false);
    unloadBtn->setActive(false);
    m = mixer->addComponent<Mixture>();
    m->body = chute;
    m->body2 = drum;
    m->body3 = arm;
    m->particle = stream;
    m->onbtn = onBtn;
    m->offbtn = offBtn;
    m->unloadbtn = unloadBtn;
    m->minBody = -200, m->maxBody = 30;  // wide: the chute never stops the count here
    frames(1);
  }
  GameObject *chute, *drum, *arm, *onBtn, *offBtn, *unloadBtn;
  ParticleSystem* stream;
  Mixture* m;
};

TEST_F(MixtureTest, PouringTiltsTheChuteAndTheStreamTopsOutAt101) {
  EXPECT_EQ(stream->maxParticles, 0);
  axis("Mixture", 1);
  // The count climbs one per step and stops at 101, but the chute goes on tilting: 200 steps of
  // 0.4 degrees bring it to -80.
  steps(200);
  EXPECT_EQ(stream->maxParticles, 101);
  EXPECT_TRUE(stream->emissionEnabled);
  EXPECT_EQ(m->StateBody, 1);

  axis("Mixture", 0);  // at rest the chute comes back up and the stream dies down
  // Ten steps back take one particle each, 101 - 10 = 91, and raise the chute by 10 x 0.4 = 4
  // degrees.
  steps(10);
  EXPECT_EQ(stream->maxParticles, 91);
  EXPECT_FALSE(stream->emissionEnabled);
  EXPECT_NEAR(angle(chute, J::Z), LimitedJointStep::normalize(-80.f + 4.f), 0.05f);
}

TEST_F(MixtureTest, TheChuteStopsAtItsLimits) {
  // The last permitted step carries the chute from -10 to -10.4. On the way back it likewise stops
  // at or just above 0, by less than one step.
  m->minBody = -10, m->maxBody = 0;
  axis("Mixture", 1);
  steps(60);
  EXPECT_NEAR(angle(chute, J::Z), -10.4f, 1e-3f);
  axis("Mixture", 0);
  steps(60);
  EXPECT_NEAR(angle(chute, J::Z), 0.f, 0.41f);
  EXPECT_GE(angle(chute, J::Z), 0.f);
}

TEST_F(MixtureTest, OnSwingsTheArmOutAndThenSpinsTheDrumOffFoldsItBack) {
  m->On();
  EXPECT_TRUE(offBtn->activeSelf());
  EXPECT_FALSE(onBtn->activeSelf());
  // Half-way through the swing the mixer does not count as on yet, and the chute cannot be
  // unloaded from its button.
  seconds(0.5);
  EXPECT_FALSE(m->on);
  EXPECT_FALSE(unloadBtn->activeSelf());
  seconds(0.6);
  EXPECT_TRUE(m->on);
  EXPECT_TRUE(unloadBtn->activeSelf());
  EXPECT_NEAR(glm::length(arm->transform().localPosition() - glm::vec3(0.05f, 1.52f, -0.37f)), 0.f,
              1e-3f);
  const glm::vec3 e = arm->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 90.f, 0.05f);
  EXPECT_NEAR(e.z, 7.f, 0.05f);

  const glm::quat before = drum->transform().localRotation();
  seconds(1.0);  // 10 degrees a second about X
  EXPECT_NEAR(Math::angle(before, drum->transform().localRotation()), 10.f, 0.5f);

  // Set before off() on purpose: off() clears StateBody at once, but the next physics step reads
  // the axis and puts it back to 1.
  axis("Mixture", 1);
  m->off();
  EXPECT_FALSE(m->on);
  EXPECT_EQ(m->StateBody, 0);
  EXPECT_TRUE(onBtn->activeSelf());
  EXPECT_FALSE(offBtn->activeSelf());
  EXPECT_FALSE(unloadBtn->activeSelf());
  seconds(1.1);
  EXPECT_NEAR(glm::length(arm->transform().localPosition() - glm::vec3(0.05f, 0.8f, -1.2f)), 0.f,
              1e-3f);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 90.f, 0.05f);
  // The axis, not the button, has the last word on the chute.
  EXPECT_EQ(m->StateBody, 1);
  axis("Mixture", 0);
  steps(1);
  // The state from Unload() lasts only until the next physics step, which overwrites it with the
  // resting axis.
  m->Unload();
  EXPECT_EQ(m->StateBody, 1);
  steps(1);
  EXPECT_EQ(m->StateBody, 0);
}

}  // namespace
}  // namespace od
