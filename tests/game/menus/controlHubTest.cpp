/*
 * Drives controlHub through its methods and checks the fields they leave behind. Throttle and
 * steering values are each kept twice, once plain and once for the mass shift, while the reverse
 * flag follows the throttle calls and the reverse button. The fixture runs one frame after adding
 * the hub, so tests begin with a started component; the last test loads a scene from disk and has
 * the hub reload it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/menus/controlHub.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class ControlHubs : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    hub = make("Controls")->addComponent<controlHub>();
    frames(1);
  }
  controlHub* hub = nullptr;
};

TEST_F(ControlHubs, ThrottleAndSteeringWriteBothCopies) {
  struct Case {
    const char* op;
    float value;
    bool reverseBefore;
    bool reverseAfter;
  };
  const Case cases[] = {
      {"Accelerate", 0.7f, true, false},
      {"Reverse", -1.f, false, true},
      {"ReverseUp", 0.f, true, false},
  };
  for (const Case& c : cases) {
    // The flag is preset to the opposite of the expected result, so a method that leaves it alone
    // fails its row.
    hub->reverse = c.reverseBefore;
    ASSERT_TRUE(hub->callMethod(c.op, Arg{c.value})) << c.op;
    EXPECT_FLOAT_EQ(hub->Vertical, c.value) << c.op;
    EXPECT_FLOAT_EQ(hub->VerticalMassShift, c.value) << c.op;
    EXPECT_EQ(hub->reverse, c.reverseAfter) << c.op;
  }
  hub->reverse = true;
  hub->RightLeftMove(-0.5f);
  EXPECT_FLOAT_EQ(hub->Horizontal, -0.5f);
  EXPECT_FLOAT_EQ(hub->HorizontalMassShift, -0.5f);
  EXPECT_TRUE(hub->reverse);  // steering leaves the gear alone
  // Still the 0 written by ReverseUp in the last row, so steering has not touched the throttle.
  EXPECT_FLOAT_EQ(hub->Vertical, 0.f);
}

TEST_F(ControlHubs, ReverseThenReleaseLeavesItStillAndForward) {
  hub->Reverse(-1.f);
  hub->ReverseUp(0.f);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.f);
  EXPECT_FLOAT_EQ(hub->VerticalMassShift, 0.f);
  EXPECT_FALSE(hub->reverse);
}

TEST_F(ControlHubs, ReverseButtonHoldsTheRearBrake) {
  hub->reverseButtonClicked();
  EXPECT_TRUE(hub->reverse);
  EXPECT_TRUE(hub->rearBrakeOn);
  EXPECT_TRUE(Log::seen("Reverse ButtonTrue"));
  hub->reverseButtonClickedUp();
  EXPECT_FALSE(hub->reverse);
  EXPECT_FALSE(hub->rearBrakeOn);
  EXPECT_FALSE(hub->ESPMode || hub->restartBike || hub->fullRestartBike);
}

TEST_F(ControlHubs, StartsInForwardGear) {
  // The fixture's hub has already had its first frame, so a second one is needed to set the flag
  // before the start code runs.
  auto* fresh = make("Fresh")->addComponent<controlHub>();
  fresh->reverse = true;  // as a scene file might set it
  frames(1);
  EXPECT_FALSE(fresh->reverse);
}

TEST_F(ControlHubs, ResetSceneReloadsTheActiveSceneWithAFreshHub) {
  auto dir = std::filesystem::temp_directory_path() /
             ("od-hub-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir / "scenes");
  // Garage is second in the list, which gives it the build index 1 checked after the reload.
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Other", "Garage"]})";
  std::ofstream(dir / "scenes/Garage.json")
      << R"({"objects": [{"name": "Hub", "components": [{"type": "controlHub"}]}]})";
  SceneManager& scenes = engine->scenes();
  scenes.setAssetDir(dir);
  ASSERT_TRUE(scenes.loadBuildList());
  std::string error;
  ASSERT_TRUE(scenes.loadNow("Garage", &error)) << error;
  frames(1);
  auto* first = scenes.activeScene()->findPath("/Hub")->getComponent<controlHub>();
  // A non-zero throttle makes the 0 read at the end proof of a new hub.
  first->Accelerate(1.f);
  int loads = scenes.loadsDone();

  first->ResetScene();
  frames(1);
  EXPECT_EQ(scenes.loadsDone(), loads + 1);
  EXPECT_EQ(scenes.activeSceneName(), "Garage");
  EXPECT_EQ(scenes.activeScene()->buildIndex, 1);
  // Looked up again because `first` belonged to the scene that was replaced.
  auto* again = scenes.activeScene()->findPath("/Hub")->getComponent<controlHub>();
  EXPECT_FLOAT_EQ(again->Vertical, 0.f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace od::test
