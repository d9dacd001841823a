#include "game/machines/Loader.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"

namespace od {
namespace {

using J = LimitedJointStep;

// A tipping body that tips to -40 degrees, its tailgate and a sand stream.
class LoaderTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* truck = make("Truck");
    body = joint("Body", {}, truck);
    door = joint("Door", {}, body);
    sand = make("Sand", body);
    stream = sand->addComponent<ParticleSystem>();
    l = truck->addComponent<Loader>();
    l->body = body;
    l->door = door;
    l->sandParticles = stream;
    l->minBody = -40, l->maxBody = 0;
    frames(1);
  }
  GameObject *body, *door, *sand;
  ParticleSystem* stream;
  Loader* l;
};

TEST_F(LoaderTest, TipsTheBodyAndTheTailgateTwiceAsFarAndTheStreamGrowsWithTheTip) {
  l->UnloadLoader();
  EXPECT_EQ(l->StateBody, 1);
  steps(10);
  EXPECT_NEAR(angle(body, J::Z), -4.f, 1e-3f);
  EXPECT_NEAR(angle(door, J::Z), -8.f, 1e-3f);
  // Measured before the step: at -3.6 the stream is 9% of 1000, 90 particles (truncated).
  EXPECT_NEAR(l->sandFraction(), 3.6f / 40.f, 1e-4f);
  EXPECT_NEAR(stream->maxParticles, 90, 1);
  EXPECT_TRUE(sand->activeSelf());

  steps(200);  // to the tipped end and no further
  EXPECT_NEAR(angle(body, J::Z), -40.f, 0.41f);
  EXPECT_LE(angle(body, J::Z), -40.f + 1e-3f);
  EXPECT_NEAR(l->sandFraction(), 1.f, 0.011f);
  EXPECT_NEAR(stream->maxParticles, 1000, 10);
}

TEST_F(LoaderTest, ASmallTipLeavesTheStreamOffAndLoweringAboveLevelLeavesItAlone) {
  l->StateBody = 1;
  steps(2);  // -0.4 measured on the second step: 10 particles
  EXPECT_NEAR(stream->maxParticles, 10, 1);
  EXPECT_FALSE(sand->activeSelf());

  body->transform().setLocalEulerAngles({0, 0, 0.2f});
  l->maxBody = 2;
  l->StateBody = 0;
  sand->setActive(true);
  steps(20);  // back up to maxBody; above 0 the stream is not touched
  EXPECT_NEAR(angle(body, J::Z), 2.2f, 1e-3f);
  EXPECT_TRUE(sand->activeSelf());
  l->UnloadLoader();
  EXPECT_EQ(l->StateBody, 1);
  l->UnloadLoader();
  EXPECT_EQ(l->StateBody, 0);
}

}  // namespace
}  // namespace od
