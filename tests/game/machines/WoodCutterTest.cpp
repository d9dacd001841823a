/*
 * Plays whole sawmill cuts in simulated time and samples the scene between the phases. The
 * carriage runs out for ten seconds, the blade drops for one, the carriage returns for ten, and a
 * second later the lifter, its camera and its controls come back. A cut counts only if a log named
 * "tree" is under the mill, and the second counted log completes the level after a delay.
 */
#include "game/machines/WoodCutter.h"

#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"

namespace od {
namespace {

class WoodCutterTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    make("GameManager")->addComponent<GameManager>();
    GameObject* mill = make("Sawmill");
    carriage = make("Carriage", mill);
    blade = make("Blade", carriage);
    blade->transform().setLocalPosition({0.001196633f, 0.01719581f, -0.0009198475f});
    log = make("tree", mill);
    dust = make("Dust");
    dust->setActive(false);
    button = make("Cut");
    plank1 = make("Plank1");
    plank2 = make("Plank2");
    plank1->setActive(false);
    plank2->setActive(false);
    lifter = make("Lifter");
    lifterCam = make("LifterCam");
    animCam = make("AnimCam");
    controls = make("LifterControls");
    for (GameObject* g : {lifter, lifterCam, controls}) g->setActive(false);
    w = mill->addComponent<WoodCutter>();
    w->Cutter = carriage;
    w->Dust = dust;
    w->cutButton = button;
    w->woodenBlock1 = plank1;
    w->woodenBlock2 = plank2;
    w->Lifter = lifter;
    w->LifterCam = lifterCam;
    w->AnimCam = animCam;
    w->LifterControlls = controls;
    frames(1);
  }
  GameObject *carriage, *blade, *log, *dust, *button, *plank1, *plank2, *lifter, *lifterCam,
      *animCam, *controls;
  WoodCutter* w;
};

TEST_F(WoodCutterTest, ACutRunsTheCarriageThroughTheLogAndHandsTheLifterBack) {
  w->Cut();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(dust->activeSelf());
  // Each wait ends about 0.1 seconds after a phase does: 10.1, then 11.1, 21.1 and 22.1 seconds
  // into the cut.
  seconds(10.1);  // out to the far end, blade coming down
  EXPECT_NEAR(carriage->transform().localPosition().z, -0.0956f, 1e-5f);
  seconds(1.0);
  EXPECT_NEAR(blade->transform().localPosition().y, 0.0088f, 1e-5f);
  seconds(10.0);  // back through the log
  EXPECT_NEAR(carriage->transform().localPosition().z, 0.0992f, 1e-5f);
  EXPECT_FALSE(dust->activeSelf());
  EXPECT_TRUE(plank1->activeSelf());
  EXPECT_FALSE(lifter->activeSelf());
  seconds(1.0);  // about 22 seconds after the cut began
  EXPECT_TRUE(lifter->activeSelf());
  EXPECT_TRUE(lifterCam->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(animCam->activeSelf());
  EXPECT_EQ(w->count, 1);
  EXPECT_EQ(w->gameObject().transform().find("tree"), nullptr);
  EXPECT_FALSE(plank2->activeSelf());
  EXPECT_FALSE(Log::seen("Level Complete"));
}

TEST_F(WoodCutterTest, TheSecondLogCompletesTheLevelThreeSecondsLaterAndNoLogMakesNoPlank) {
  w->Cut();
  // Longer than the 22 seconds of a full cut, so the next one starts from rest.
  seconds(22.5);
  w->Cut();  // no log on the saw: a pass that counts nothing
  seconds(22.5);
  EXPECT_EQ(w->count, 1);
  EXPECT_FALSE(plank2->activeSelf());
  // The first log was removed by its cut, so a new one has to be made under the same parent and
  // name to be found.
  make("tree", &w->gameObject());
  w->Cut();
  seconds(21.2);
  EXPECT_EQ(w->count, 2);
  EXPECT_TRUE(plank2->activeSelf());
  // The log was counted about 21 seconds in, so the three seconds end near 24: nothing is logged
  // at 23.7, and the message is there by 24.7.
  seconds(2.5);
  EXPECT_FALSE(Log::seen("Level Complete"));
  seconds(1.0);
  EXPECT_TRUE(Log::seen("Level Complete"));
}

}  // namespace
}  // namespace od
