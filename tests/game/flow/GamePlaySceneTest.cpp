// The play scene as the game ships it: every level's set-up, its chain of checkpoints walked
// through to the end, and the states the level scripts play on the animators they play them on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/CheckpointCube.h"
#include "game/flow/GameManager.h"
#include "game/flow/MissionUI.h"
#include "game/flow/Preferences.h"
#include "game/flow/holders/LevelHolder.h"
#include "game/flow/levels/LevelBlocks.h"
#include "game/world/CharacterMovement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

constexpr const char* kInteract = "/Canvas/GamePlay/Interact";
const glm::vec4 kSignal{1.f, 0.55f, 0.f, 1.f};

// Checkpoints after the first, one per task after task 0 of each level's story.
const std::map<int, int> kChainLength{
    {1, 5},  {2, 1},  {3, 0},  {4, 1},  {5, 6},  {6, 1},  {7, 5},  {8, 5},  {9, 5},  {10, 2},
    {11, 2}, {12, 1}, {13, 4}, {14, 3}, {15, 2}, {16, 5}, {17, 2}, {18, 2}, {19, 2}, {20, 2},
};

class GamePlayScene : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    AnimatorController::clearCache();
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    AnimatorController::clearCache();
    Preferences::DropInstance();
  }
  void load(int level) {
    Preferences::Instance().Level(level);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow("GamePlay", &error)) << error;
    frames(1);
    gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
  }
  GameObject* find(const std::string& path) const {
    return engine->scenes().activeScene()->findPath(path);
  }
  // Who takes the player into a checkpoint: the officer, in level 7 the brother, or the car a
  // task has put the officer at the wheel of (level 6's patrol car).
  GameObject* walker() const {
    if (gm->father->activeSelf()) return gm->father;
    if (gm->brother->activeInHierarchy()) return gm->brother;
    auto* car = engine->scenes().activeScene()->findObjectOfType<VehicleController>();
    return car ? &car->gameObject() : gm->brother.get();
  }

  GameManager* gm = nullptr;
};

TEST_F(GamePlayScene, EveryLevelStartsWithItsHolderAndCheckpointsInPlace) {
  std::vector<std::string> briefings;
  for (int level = 1; level <= GameManager::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(load(level));
    for (int other = 1; other <= GameManager::kLevelCount; ++other)
      EXPECT_EQ(find("/Levels/Level" + std::to_string(other))->activeSelf(), other == level);

    const LevelBlock* block = LevelBlocks::game().find(level);
    ASSERT_NE(block, nullptr);
    LevelHolder* holder = block->holder();
    ASSERT_NE(holder, nullptr) << block->holderName << " not published";
    EXPECT_EQ(holder->gameObject().path(), "/Levels/Level" + std::to_string(level));
    ASSERT_EQ(static_cast<int>(holder->checkpoints().size()), kChainLength.at(level));

    std::vector<GameObject*> chain{holder->firstCheckpoint()};
    for (const auto& cp : holder->checkpoints()) chain.push_back(cp.get());
    std::set<GameObject*> distinct;
    for (std::size_t i = 0; i < chain.size(); ++i) {
      SCOPED_TRACE("checkpoint " + std::to_string(i));
      GameObject* cp = chain[i];
      ASSERT_NE(cp, nullptr);
      distinct.insert(cp);
      EXPECT_EQ(cp->activeSelf(), i == 0);
      EXPECT_EQ(cp->layer, Layers::kIgnoreRaycast);  // rays (ground, camera, bumpers) pass
      auto* box = cp->getComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger);
      auto* cube = cp->getComponent<CheckpointCube>();
      ASSERT_NE(cube, nullptr);
      EXPECT_EQ(cube->InteractButton.get(), find(kInteract));
      auto* marker = cp->getComponent<MinimapMarker>();
      ASSERT_NE(marker, nullptr);
      EXPECT_TRUE(marker->active);
      EXPECT_EQ(marker->color, kSignal);
      if (i > 0) {  // apart, so reaching one never stands the player in the next
        glm::vec3 a = chain[i - 1]->transform().position(), b = cp->transform().position();
        EXPECT_GT(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 4.f);
      }
    }
    EXPECT_EQ(distinct.size(), chain.size());

    // The briefing holds play with this level's own text.
    MissionUI* briefing = MissionUI::instance.get();
    ASSERT_NE(briefing, nullptr);
    EXPECT_TRUE(briefing->panelMission->activeSelf());
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
    briefings.push_back(briefing->txtMission->text);
    EXPECT_FALSE(briefings.back().empty());
  }
  EXPECT_EQ(std::set<std::string>(briefings.begin(), briefings.end()).size(), briefings.size());
}

TEST_F(GamePlayScene, WalkingFromCheckpointToCheckpointRunsEveryLevelToItsEnd) {
  for (int level = 1; level <= GameManager::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(load(level));
    MissionUI::instance->btnCloseBriefing();
    LevelHolder* holder = LevelBlocks::game().find(level)->holder();
    std::vector<GameObject*> chain{holder->firstCheckpoint()};
    for (const auto& cp : holder->checkpoints()) chain.push_back(cp.get());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      // Past the completing task the play controls are behind the level-complete panel.
      if (gm->levelCompleted()) break;
      SCOPED_TRACE("checkpoint " + std::to_string(i));
      GameObject* cp = chain[i];
      ASSERT_TRUE(cp->activeInHierarchy());
      // Into the volume, as a step of the capsule would take it.
      GameObject* player = walker();
      player->transform().setPosition(cp->transform().position() + glm::vec3(0.f, 0.05f, 0.f));
      frames(3);
      ASSERT_EQ(gm->CurrentTrigger.get(), cp);
      ASSERT_TRUE(find(kInteract)->activeInHierarchy());
      std::string why;
      ASSERT_TRUE(engine->ui().clickObject(*find(kInteract), &why)) << why;
      seconds(10.0);  // past the longest wait of a task
      EXPECT_FALSE(cp->activeSelf());
      EXPECT_EQ(gm->TaskCounter, static_cast<int>(std::min(i + 1, chain.size() - 1)));
      if (i + 1 < chain.size()) {
        EXPECT_TRUE(chain[i + 1]->activeSelf());
      }
    }
    // Levels 2, 3, 4 and 17 end through the scene's own components, the others in a task.
    const std::set<int> endInTheScene{2, 3, 4, 17};
    EXPECT_EQ(gm->levelCompleted(), !endInTheScene.count(level));
  }
}

// The states the level scripts play: the stories' own list, and every play the level blocks'
// source writes, looked up on the animator each is played on.
struct Play {
  std::string owner;  // "" (GameManager.PlayerAnim), "GameManager.PlayerAni2", "dutyline6.thief"
  std::string state;
};

// The plays a level block's source writes as run.play(["state" | &Owner::field, "state"]).
std::vector<Play> PlaysIn(const std::string& source) {
  static const std::regex call(
      R"re(\bplay\s*\(\s*(?:&\s*(\w+)::(\w+)\s*,\s*)?"((?:[^"\\]|\\.)*)"\s*\))re");
  std::vector<Play> plays;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    plays.push_back({m[1].matched ? m[1].str() + "." + m[2].str() : "", m[3].str()});
  }
  return plays;
}

TEST(LevelBlockPlays, TheScanSeesEveryFormOfPlay) {
  const std::string sample = R"(
      run.play("LetsGo");
      run.play(&GameManager::PlayerAni2, "female_greet 0");
      run.play( &dutyline6::thief ,"CratePushIdle" );
      run.show("not a play", 6);)";
  std::vector<Play> plays = PlaysIn(sample);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].owner, "");
  EXPECT_EQ(plays[0].state, "LetsGo");
  EXPECT_EQ(plays[1].owner, "GameManager.PlayerAni2");
  EXPECT_EQ(plays[1].state, "female_greet 0");
  EXPECT_EQ(plays[2].owner, "dutyline6.thief");
  EXPECT_EQ(plays[2].state, "CratePushIdle");
}

TEST_F(GamePlayScene, EveryStateALevelPlaysExistsOnItsAnimatorAndMovesTheBody) {
  // The stories' plays, written out, so they are checked before their blocks exist.
  std::vector<Play> plays{
      {"", "LetsGo"},
      {"", "female_act_sit_on_chair"},
      {"", "GrabItem"},
      {"", "DropItem"},
      {"", "PistolReadyTransition"},
      {"", "salute"},
      {"", "Pointing"},
      {"", "BenchSittingIdle"},
      {"", "PickupBox"},
      {"", "Watering"},
      {"", "Stand"},
      {"", "CarryingStand"},
      {"GameManager.PlayerAni2", "PickupBox"},
      {"GameManager.PlayerAni2", "DropItem"},
      {"GameManager.PlayerAni2", "female_greet 0"},
      {"GameManager.PlayerAni2", "letsGo"},
      {"GameManager.PlayerAnim3", "BenchSittingIdle"},
      {"dutyline6.thief", "CratePushIdle"},
      {"dutyline9.thief", "CratePushIdle"},
      {"dutyline9.thief2", "CratePushIdle"},
  };
  const std::filesystem::path levels =
      std::filesystem::path(OD_ASSET_DIR).parent_path() / "src/game/flow/levels";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(levels)) {
    if (entry.path().extension() != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (Play p : PlaysIn(text.str())) plays.push_back(p);
  }
  ASSERT_GT(files, 0) << levels;

  ASSERT_NO_FATAL_FAILURE(load(7));  // the level whose brother is in the scene
  auto animatorOf = [&](const std::string& owner) -> Animator* {
    if (owner.empty()) return gm->PlayerAnim.get();
    if (owner == "GameManager.PlayerAni2") return gm->PlayerAni2.get();
    if (owner == "GameManager.PlayerAnim3") return gm->PlayerAnim3.get();
    return nullptr;  // a character of a level's holder
  };
  auto humanoid = AnimatorController::load(OD_ASSET_DIR, "Humanoid");
  ASSERT_NE(humanoid, nullptr);
  for (const Play& p : plays) {
    SCOPED_TRACE((p.owner.empty() ? "GameManager.PlayerAnim" : p.owner) + ": " + p.state);
    Animator* a = animatorOf(p.owner);
    if (!p.owner.empty() && p.owner.rfind("GameManager.", 0) != 0) {
      // A level's character: the scene's own once it has one, else the people's controller.
      EXPECT_NE(humanoid->state(p.state), nullptr);
      continue;
    }
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasState(p.state));
    const AnimatorController::State* state = humanoid->state(p.state);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->tracks.empty());
  }

  // Each of them poses the officer's parts away from standing at some point of the state.
  GameObject* officer = gm->father.get();
  Animator* a = gm->PlayerAnim.get();
  auto pose = [&] {
    std::vector<glm::quat> out;
    for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
      out.push_back(officer->transform().find(part)->localRotation());
    for (const char* part : {"Body", "Head", "ArmL", "LegL"})
      out.push_back(glm::quat(1.f, officer->transform().find(part)->localPosition()));
    return out;
  };
  MissionUI::instance->btnCloseBriefing();
  officer->setActive(true);
  a->play("Stand");
  frames(2);
  const std::vector<glm::quat> standing = pose();
  for (const Play& p : plays) {
    if (p.state == "Stand") continue;
    SCOPED_TRACE(p.state);
    a->play(p.state);
    float most = 0.f;
    for (int i = 0; i < 90; ++i) {
      frames(1);
      std::vector<glm::quat> now = pose();
      for (std::size_t k = 0; k < now.size(); ++k)
        most = std::max(most, glm::length(glm::vec4(now[k].w, now[k].x, now[k].y, now[k].z) -
                                          glm::vec4(standing[k].w, standing[k].x, standing[k].y,
                                                    standing[k].z)));
    }
    EXPECT_GT(most, 0.1f);
    a->play("Stand");
    frames(30);
  }
}

}  // namespace
}  // namespace od::test
