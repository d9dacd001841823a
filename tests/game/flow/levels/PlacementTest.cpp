// Where a task puts the player: onto the checkpoint just used (place), at a marker (put at), or
// nowhere. Either way at his own height, with the target's yaw and no pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "LevelStage.h"

namespace od::test {
namespace {

struct Placement {
  int level;
  int task;
  // "place", a marker's field name, or "" for a task that leaves the player where he is.
  const char* onto;
};
void PrintTo(const Placement& p, std::ostream* os) {
  *os << "level " << p.level << " task " << p.task << ": " << (*p.onto ? p.onto : "unmoved");
}

const Placement kPlacements[] = {
    {2, 0, ""},
    {2, 1, ""},
    {3, 0, "place"},
    {4, 1, ""},
    {5, 0, "place"},
    {5, 1, ""},
    {5, 2, "spawnmarkt"},
    {5, 3, "place"},
    {5, 4, "place"},
    {5, 5, "place"},
    {5, 6, "place"},
    {6, 0, "place"},
    {7, 0, "place"},
    {7, 1, "place"},
    {7, 2, "place"},
    {7, 3, "place"},
    {8, 1, ""},
    {8, 2, "policestation_spawnpoint"},
    {8, 3, "place"},
    {8, 4, "place"},
    {9, 1, "spawnpointbank"},
    {9, 2, "place"},
    {9, 4, ""},
    {10, 1, "spawnpointbank"},
    {11, 1, "spawnpointbank"},
    {11, 2, "place"},
    {12, 0, "place"},
    {12, 1, "place"},
    {13, 2, ""},
    {14, 2, "spawnpoint"},
    {14, 3, "place"},
    {15, 1, ""},
    {16, 0, "place"},
    {16, 1, "place"},
    {16, 2, "place"},
    {16, 3, "place"},
    {16, 4, "place"},
    {16, 5, "place"},
    {17, 0, "place"},
    {17, 1, "MarketMomSpawn"},
    {18, 0, "place"},
    {18, 1, "place"},
    {19, 0, ""},
    {19, 1, ""},
    {20, 0, ""},
    {20, 1, ""},
};

class Placements : public LevelStage, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placements, ThePlayerGoesOntoTheCheckpointOrMarkerTheTaskNames) {
  const Placement& p = GetParam();
  stageLevel(p.level);
  reach(p.task);
  // In level 7 the brother is walked; the officer stays out of it.
  GameObject* moved = p.level == 7 ? gm->brother : gm->father;
  GameObject* other = p.level == 7 ? gm->father : gm->brother;
  for (GameObject* who : {moved, other}) {
    who->transform().setPosition({-3.f, who->transform().position().y, -4.f});
    who->transform().setRotation(Math::euler(0.f, 200.f, 0.f));
  }
  const glm::vec3 start = moved->transform().position();
  const glm::quat startTurn = moved->transform().rotation();
  GameObject* target = nullptr;
  if (std::string(p.onto) == "place") {
    target = checkpoints.at(static_cast<std::size_t>(p.task));
  } else if (*p.onto) {
    target = objects.at(p.onto);
    target->transform().setPosition({7.f, 3.f, -5.f});  // above the ground
    target->transform().setRotation(Math::euler(20.f, 45.f, 0.f));
  }

  use(p.task);  // every placement is a task's opening step
  const glm::vec3 at = moved->transform().position();
  EXPECT_FLOAT_EQ(at.y, start.y);  // his own height
  if (target) {
    EXPECT_EQ(groundOf(moved), groundOf(target));
    glm::vec3 turn = Math::toEuler(moved->transform().rotation());
    EXPECT_NEAR(std::remainder(turn.x, 360.f), 0.f, 0.01f);  // no pitch
    float yaw = Math::toEuler(target->transform().rotation()).y;
    EXPECT_NEAR(std::remainder(turn.y - yaw, 360.f), 0.f, 0.01f);
  } else {
    EXPECT_EQ(at, start);
    EXPECT_NEAR(Math::angle(moved->transform().rotation(), startTurn), 0.f, 0.01f);
  }
  EXPECT_EQ(groundOf(other), glm::vec2(-3.f, -4.f));
  seconds(9);
}

INSTANTIATE_TEST_SUITE_P(Tasks, Placements, ::testing::ValuesIn(kPlacements), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task);
});

}  // namespace
}  // namespace od::test
