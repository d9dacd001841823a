// Getting into or out of a car while standing in a checkpoint starts that checkpoint's task,
// whichever hand-over it is: the physics world ends the contacts of the driver (or of the car)
// the moment it is switched off, and the task still knows where he stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LevelStage.h"
#include "game/flow/CheckpointCube.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace od::test {
namespace {

struct HandOver {
  int level;
  int checkpoint;
  const char* standing;  // who is in the checkpoint: "father", "father2", "car" or "car2"
  LevelStage::Op op;
  std::vector<std::string> shown;
};
void PrintTo(const HandOver& h, std::ostream* os) {
  *os << "level " << h.level << ", " << h.standing << " at checkpoint " << h.checkpoint;
}

using G = GameManager;
const HandOver kHandOvers[] = {
    {8, 0, "father", &G::DriveCar, {"drop your wife to parlor "}},
    {2, 1, "father", &G::DriveCartwo, {"Car is shown on map Go hit them and stop the car"}},
    {9, 0, "father2", &G::DriveCarthree, {"Go to bank with officers and arrest the robbers "}},
    {8, 1, "car", &G::DriveOutCar, {"Go to police station "}},
    {5, 1, "car2", &G::DriveOutCar2, {"Good Job officer Take your wife to Supermarket"}},
    {10,
     1,
     "car2",
     &G::DriveOutCarthree,
     {"Good Job Now take the prisoner to helicopter we will move him to other city "}},
};

class HandOvers : public LevelStage, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOvers, TheCheckpointThePlayerStoodInStartsItsTask) {
  const HandOver& h = GetParam();
  stageLevel(h.level);
  GameObject* interact = make("Interact");
  for (GameObject* cp : checkpoints) cp->addComponent<CheckpointCube>()->InteractButton = interact;
  gm->father2 = make("Father2");
  const std::string who = h.standing;
  GameObject* standing = who == "father"    ? gm->father.get()
                         : who == "father2" ? gm->father2.get()
                         : who == "car"     ? gm->car.get()
                                            : gm->car2.get();
  standing->tag = "Player";
  if (who.rfind("father", 0) == 0) {
    standing->addComponent<CharacterController>()->height = 1.8f;
  } else {  // the car's body
    standing->addComponent<BoxCollider>()->size = {1.8f, 1.f, 3.f};
    standing->addComponent<Rigidbody>()->isKinematic = true;
  }
  reach(h.checkpoint);
  // The driver at the wheel of the car in the checkpoint, or on foot in it.
  gm->father->setActive(who == "father" || who == "father2");
  gm->father2->setActive(who == "father2");
  if (who.rfind("car", 0) == 0) standing->setActive(true);

  GameObject* cp = checkpoints.at(static_cast<std::size_t>(h.checkpoint));
  standing->transform().setPosition(cp->transform().position() + glm::vec3(0.f, 0.4f, 0.f));
  frames(2);
  ASSERT_EQ(gm->CurrentTrigger.get(), cp);
  ASSERT_TRUE(interact->activeSelf());

  std::invoke(h.op, gm);
  EXPECT_FALSE(standing->activeSelf());  // into the car, or the car put away
  EXPECT_EQ(shown(), h.shown);
  frames(1);
  EXPECT_FALSE(cp->activeSelf());
  EXPECT_FALSE(interact->activeSelf());
  const int last = static_cast<int>(checkpoints.size()) - 1;
  EXPECT_EQ(gm->TaskCounter, std::min(h.checkpoint + 1, last));
}

INSTANTIATE_TEST_SUITE_P(Levels, HandOvers, ::testing::ValuesIn(kHandOvers), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "From" + info.param.standing;
});

// A used checkpoint is switched off at the end of its run while CurrentTrigger still names it
// (its own volume went quiet first). Getting into or out of a car later, wherever the player is,
// starts no task for it: the hand-over happens, the next checkpoint waits to be reached.
struct LaterHandOver {
  int level;
  LevelStage::Op in;   // the hand-over into the car
  LevelStage::Op out;  // and out of it again
};
void PrintTo(const LaterHandOver& h, std::ostream* os) {
  *os << "level " << h.level;
}
class HandOverAwayFromCheckpoints : public LevelStage,
                                    public ::testing::WithParamInterface<LaterHandOver> {};

TEST_P(HandOverAwayFromCheckpoints, StartsNoTaskForTheCheckpointUsedBefore) {
  const LaterHandOver& h = GetParam();
  stageLevel(h.level);
  reach(1);  // the first checkpoint used and switched off, the second one on
  ASSERT_FALSE(checkpoints[0]->activeSelf());
  ASSERT_EQ(gm->CurrentTrigger.get(), checkpoints[0]);
  ASSERT_TRUE(checkpoints[1]->activeSelf());

  for (LevelStage::Op op : {h.in, h.out}) {
    std::invoke(op, gm);
    seconds(9);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(gm->TaskCounter, 1);
    EXPECT_TRUE(checkpoints[1]->activeSelf());
    EXPECT_FALSE(gm->levelCompleted());
  }
  EXPECT_TRUE(gm->father->activeSelf());  // in and out again: the hand-overs themselves ran

  // The next checkpoint still starts its own task when reached.
  use(1);
  seconds(9);
  EXPECT_EQ(gm->TaskCounter, std::min(2, static_cast<int>(checkpoints.size()) - 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, HandOverAwayFromCheckpoints,
                         ::testing::Values(LaterHandOver{8, &G::DriveCar, &G::DriveOutCar},
                                           LaterHandOver{10, &G::DriveCartwo, &G::DriveOutCar2}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// Back into the car after a task that began on getting out: the checkpoint of that task has been
// switched off since, without an exit heard from it, so no task starts and the drive goes on.
struct DriveOn {
  int level;
  int checkpoint;
  LevelStage::Op out, in;
  const char* shownOnGettingOut;
};
void PrintTo(const DriveOn& d, std::ostream* os) {
  *os << "level " << d.level << " from checkpoint " << d.checkpoint;
}
const DriveOn kDriveOns[] = {
    {1, 3, &G::DriveOutCar, &G::DriveCar, "Good job Now go to police Station"},
    {5, 1, &G::DriveOutCar2, &G::DriveCartwo, "Good Job officer Take your wife to Supermarket"},
};

class DrivingOn : public LevelStage, public ::testing::WithParamInterface<DriveOn> {};

TEST_P(DrivingOn, ASwitchedOffCheckpointStartsNoTaskOnTheNextHandOver) {
  const DriveOn& d = GetParam();
  stageLevel(d.level);
  reach(d.checkpoint);
  gm->father->setActive(false);
  GameObject* car = d.out == &G::DriveOutCar ? gm->car.get() : gm->car2.get();
  car->setActive(true);
  use(d.checkpoint, d.out);
  seconds(2);
  ASSERT_EQ(shown(), std::vector<std::string>{d.shownOnGettingOut});
  ASSERT_FALSE(checkpoints.at(static_cast<std::size_t>(d.checkpoint))->activeSelf());
  const int counter = gm->TaskCounter;

  std::invoke(d.in, gm);
  seconds(2);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(gm->TaskCounter, counter);
  EXPECT_TRUE(checkpoints.at(static_cast<std::size_t>(counter))->activeSelf());
  EXPECT_FALSE(gm->father->activeSelf());  // the hand-over itself went ahead
  EXPECT_TRUE(car->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, DrivingOn, ::testing::ValuesIn(kDriveOns), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

// Getting out, the driver stands beside the car where it was driven to, on the ground there,
// facing its way; with a wall on the driver's side he gets out on the other side.
class StepOut : public LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    stageLevel(5);
    frames(1);  // the level's start puts the officer on foot
    GameObject* floor = make("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {200, 1, 200};
    gm->car2->transform().setPosition({40, 0.f, 30});
    gm->car2->transform().setRotation(Math::euler(0, 90, 0));  // facing +x: its left is +z
    gm->car2->addComponent<BoxCollider>()->size = {1.8f, 1.1f, 4.2f};
    gm->father->transform().setPosition({0, 0, 0});  // where he got in
    gm->father->setActive(false);
    gm->car2->setActive(true);
  }
};

TEST_F(StepOut, TheDriverGetsOutBesideTheCarOnItsLeft) {
  frames(1);
  gm->DriveOutCar2();
  const glm::vec3 at = gm->father->transform().position();
  EXPECT_NEAR(at.x, 40.f, 0.01f);
  EXPECT_NEAR(at.z, 30.f + 0.9f + 0.7f, 0.01f);
  EXPECT_NEAR(at.y, 0.f, 0.01f);
  EXPECT_NEAR(gm->father->transform().eulerAngles().y, 90.f, 0.1f);
}

TEST_F(StepOut, AWallOnTheDriversSideSendsHimOutTheOtherSide) {
  GameObject* wall = make("Wall");
  wall->transform().setPosition({40, 1, 31.3f});
  wall->addComponent<BoxCollider>()->size = {10, 2, 0.2f};
  frames(1);
  gm->DriveOutCar2();
  const glm::vec3 at = gm->father->transform().position();
  EXPECT_NEAR(at.x, 40.f, 0.01f);
  EXPECT_NEAR(at.z, 30.f - 0.9f - 0.7f, 0.01f);
}

}  // namespace
}  // namespace od::test
