#include "game/machines/PalletJack.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "platform/core/Log.h"

namespace od {
namespace {

// Forks moving 2 m/s, so 0.04 a physics step.
class PalletJackTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* jack = make("Jack");
    forks = make("Forks", jack);
    p = jack->addComponent<PalletJack>();
    p->lifter = forks;
    p->minHand = 0.f, p->maxHand = 1.f;
    frames(1);
  }
  float height() const { return forks->transform().localPosition().y; }
  GameObject* forks;
  PalletJack* p;
};

TEST_F(PalletJackTest, TheAxisMovesTheForksWithinTheirLimits) {
  axis("PalletHand", 1);
  steps(10);
  EXPECT_NEAR(height(), 0.4f, 1e-4f);
  steps(30);
  EXPECT_NEAR(height(), 1.f, 0.041f);
  EXPECT_GE(height(), 1.f - 1e-4f);
  axis("PalletHand", -1);
  steps(40);
  EXPECT_LE(height(), 1e-4f);
  EXPECT_GT(height(), -0.041f);
}

TEST_F(PalletJackTest, TheButtonsStopAtTheirEndsAndAButtonAtItsStopEndsTheStep) {
  p->UpPointerDown();
  steps(80);  // up past the axis limit to 2.2
  EXPECT_NEAR(height(), 2.2f, 0.041f);
  EXPECT_GE(height(), 2.2f - 1e-4f);
  EXPECT_TRUE(Log::seen("Lifter y: "));

  forks->transform().setLocalPosition({0, 2.25f, 0});
  axis("PalletHand", -1);  // held up at the stop: the axis does nothing
  steps(5);
  EXPECT_NEAR(height(), 2.25f, 1e-4f);

  p->DownPointerDown();  // both held: they cancel, the axis still runs
  forks->transform().setLocalPosition({0, 1.f, 0});
  axis("PalletHand", 0);
  steps(5);
  EXPECT_NEAR(height(), 1.f, 1e-4f);
  p->UpPointerUp();
  steps(40);
  EXPECT_NEAR(height(), -0.2f, 0.041f);
  EXPECT_LE(height(), -0.2f + 1e-4f);
  p->DownPointerUp();
  steps(5);
  EXPECT_LE(height(), -0.2f + 1e-4f);
}

}  // namespace
}  // namespace od
