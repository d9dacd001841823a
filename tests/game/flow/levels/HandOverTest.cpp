// Getting into a car while standing in a checkpoint starts that checkpoint's task, whichever
// hand-over it is: the physics world ends the driver's contacts the moment he is switched off,
// and the task still knows where he stood.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelStage.h"
#include "game/flow/CheckpointCube.h"
#include "platform/physics/CharacterController.h"

namespace od::test {
namespace {

struct GetIn {
  int level;
  int checkpoint;
  const char* driver;  // "father" or "father2"
  LevelStage::Op op;
  std::vector<std::string> shown;
};
void PrintTo(const GetIn& g, std::ostream* os) {
  *os << "level " << g.level << " at checkpoint " << g.checkpoint;
}

const GetIn kGetIns[] = {
    {8, 0, "father", &GameManager::DriveCar, {"drop your wife to parlor "}},
    {2,
     1,
     "father",
     &GameManager::DriveCartwo,
     {"Car is shown on map Go hit them and stop the car"}},
    {13, 0, "father", &GameManager::DriveCartwo, {"Go to the location shown on map"}},
    {9,
     0,
     "father2",
     &GameManager::DriveCarthree,
     {"Go to bank with officers and arrest the robbers "}},
};

class GetIns : public LevelStage, public ::testing::WithParamInterface<GetIn> {};

TEST_P(GetIns, TheCheckpointTheDriverStoodInStartsItsTask) {
  const GetIn& g = GetParam();
  stageLevel(g.level);
  GameObject* interact = make("Interact");
  for (GameObject* cp : checkpoints) cp->addComponent<CheckpointCube>()->InteractButton = interact;
  const bool partner = std::string(g.driver) == "father2";
  gm->father2 = make("Father2");
  GameObject* driver = partner ? gm->father2.get() : gm->father.get();
  driver->tag = "Player";
  driver->addComponent<CharacterController>()->height = 1.8f;
  reach(g.checkpoint);
  gm->father2->setActive(partner);  // the level's set-up switched him off

  // He walks into the checkpoint: it is the one he stands in.
  GameObject* cp = checkpoints.at(static_cast<std::size_t>(g.checkpoint));
  driver->transform().setPosition(cp->transform().position() + glm::vec3(0.f, 0.4f, 0.f));
  frames(2);
  ASSERT_EQ(gm->CurrentTrigger.get(), cp);
  ASSERT_TRUE(interact->activeSelf());

  (gm->*g.op)();
  EXPECT_FALSE(driver->activeSelf());
  EXPECT_EQ(shown(), g.shown);
  frames(1);
  EXPECT_FALSE(cp->activeSelf());
  EXPECT_FALSE(interact->activeSelf());
  EXPECT_EQ(gm->TaskCounter, g.checkpoint + 1 < static_cast<int>(checkpoints.size())
                                 ? g.checkpoint + 1
                                 : g.checkpoint);
}

INSTANTIATE_TEST_SUITE_P(HandOvers, GetIns, ::testing::ValuesIn(kGetIns), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
}  // namespace od::test
