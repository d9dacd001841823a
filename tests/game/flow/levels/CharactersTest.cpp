// The characters the tasks wake: which behaviours come on, in which order, and when; the ones
// who board the car get a volume the officer walks into.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelStage.h"
#include "platform/physics/CharacterController.h"

namespace od::test {
namespace {

struct Waking {
  int level;
  int task;
  double after;                       // seconds into the task
  std::vector<std::string> events;    // what the characters' behaviours saw, in order
  std::vector<std::string> boarders;  // the characters who also board (the rest only follow)
};
void PrintTo(const Waking& w, std::ostream* os) {
  *os << "level " << w.level << " task " << w.task;
}

const Waking kWakings[] = {
    // Followers: the agent first, or the follower first, as each level has it.
    {3, 0, 0, {"dutyofficer EnemyAI (agent on)"}, {}},
    {7, 2, 1, {"homeline7.bro1 EnemyAI (agent on)"}, {}},
    {12, 0, 0, {"policeBOSS EnemyAI (agent off)"}, {}},
    // The wife: follower, boarding, then the agent; her body stays as it is.
    {5, 1, 0, {"wifehouse EnemyAI (agent off)", "wifehouse HusbandIntoCar (agent off)"}, {}},
    // Woken children: follower, agent, boarding, volume; the daughter first.
    {18,
     0,
     1,
     {"girl EnemyAI (agent off)", "girl HusbandIntoCar (agent on)", "boy EnemyAI (agent off)",
      "boy HusbandIntoCar (agent on)"},
     {"girl", "boy"}},
    {19, 0, 1, {"girl EnemyAI (agent off)", "girl HusbandIntoCar (agent on)"}, {"girl"}},
    {20,
     1,
     0,
     {"girl EnemyAI (agent off)", "girl HusbandIntoCar (agent on)", "boy EnemyAI (agent off)",
      "boy HusbandIntoCar (agent on)"},
     {"girl", "boy"}},
};

class Wakings : public LevelStage, public ::testing::WithParamInterface<Waking> {};

TEST_P(Wakings, TheTaskSwitchesTheCharactersBehavioursOnInOrder) {
  const Waking& w = GetParam();
  stageLevel(w.level);
  reach(w.task);
  use(w.task);
  if (w.after > 0) {
    seconds(w.after - 0.1);
    EXPECT_TRUE(gWoken.empty()) << "woken early";
    seconds(0.2);
  }
  EXPECT_EQ(gWoken, w.events);
  std::vector<std::string> woken;
  for (const std::string& e : w.events) {
    std::string who = e.substr(0, e.find(' '));
    if (woken.empty() || woken.back() != who) woken.push_back(who);
  }
  for (const std::string& who : woken) {
    SCOPED_TRACE(who);
    GameObject* go = objects.at(who);
    bool boards = std::find(w.boarders.begin(), w.boarders.end(), who) != w.boarders.end();
    EXPECT_TRUE(go->getComponent("EnemyAI")->enabled());
    EXPECT_TRUE(go->getComponent<NavMeshAgent>()->enabled());
    EXPECT_EQ(go->getComponent<BoxCollider>()->isTrigger, boards);
    if (who != "wifehouse") {
      EXPECT_EQ(go->getComponent("HusbandIntoCar")->enabled(), boards);
    }
  }
  seconds(9);
}

INSTANTIATE_TEST_SUITE_P(Tasks, Wakings, ::testing::ValuesIn(kWakings), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task);
});

class Boarding : public LevelStage {};

TEST_F(Boarding, TheOfficerWalksIntoAWokenChildRatherThanAgainstIt) {
  stageLevel(18);
  objects.at("girl")->transform().setPosition({3.f, 1.f, 0.f});
  objects.at("boy")->transform().setPosition({-3.f, 1.f, 0.f});
  GameObject* officer = gm->father;
  officer->tag = "Player";
  officer->transform().setPosition({0.f, 1.f, 0.f});
  auto* capsule = officer->addComponent<CharacterController>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  reach(0);
  auto walk = [&] {
    for (int i = 0; i < 40; ++i) {
      capsule->move({0.1f, 0.f, 0.f});
      frames(1);
    }
    return officer->transform().position().x;
  };
  EXPECT_LT(walk(), 2.5f);  // before the task the girl is in his way
  officer->transform().setPosition({0.f, 1.f, 0.f});
  use(0);
  seconds(1.1);  // woken
  ASSERT_EQ(gWoken.size(), 4u) << ::testing::PrintToString(gWoken);
  EXPECT_GT(walk(), 3.5f);
  EXPECT_EQ(gWoken.back(), "girl touched by Father");
}

}  // namespace
}  // namespace od::test
