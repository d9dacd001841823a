#pragma once
// A level on a small stage, for the tests of the level blocks: the game controller with the
// officer, the brother and the partner (each with his own animator), the instruction pop-up, and
// the level's holders with an object for every field they name and a row of checkpoints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/AutoType1.h"
#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "game/flow/RunTimeInst.h"
#include "game/flow/levels/LevelBlocks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Reflector.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace od::test {

// What the characters' behaviours saw, in order: "wifehouse EnemyAI (agent off)".
inline std::vector<std::string> gWoken;

// Stand-ins for the world's character behaviours, found by the same type names. Each notes when
// it is switched on and whether the character's agent was on by then; the boarding one also
// notes the bodies that walk into the character's volume.
class EnemyAI final : public Component {
  OD_COMPONENT(EnemyAI)
 public:
  void onEnable() override { note(*this); }
  static void note(Component& c) {
    auto* agent = c.gameObject().getComponent<NavMeshAgent>();
    gWoken.push_back(c.gameObject().name + " " + c.typeName() +
                     (agent && agent->enabled() ? " (agent on)" : " (agent off)"));
  }
};
class HusbandIntoCar final : public Component {
  OD_COMPONENT(HusbandIntoCar)
 public:
  void onEnable() override { EnemyAI::note(*this); }
  void onTriggerEnter(Collider& other) override {
    gWoken.push_back(gameObject().name + " touched by " + other.gameObject().name);
  }
};

// The helpers are public so that tables of cases can set a level up from outside.
class LevelStage : public EngineFixture {
 public:
  using Op = void (GameManager::*)();

  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    gWoken.clear();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }

  // Level `level` staged as its story expects it (Stages.cpp): its holders, its checkpoints,
  // the objects its tasks switch on starting off, its characters with their behaviours off.
  void stageLevel(int level);

  // The game controller for `level`, with the game's level blocks.
  void stage(int level) {
    Preferences::Instance().Level(level);
    gm = make("GameManager")->addComponent<GameManager>();
    gm->setLevelBlocks(LevelBlocks::game());
    gm->pnGamePlay = make("GamePlay");
    gm->pnLevelComplete = make("LevelComplete");
    gm->pnLevelComplete->setActive(false);
    gm->father = person("Father", 0.9f);
    gm->PlayerAnim = gm->father->getComponent<Animator>();
    gm->brother = person("Brother", 0.6f);
    gm->PlayerAni2 = gm->brother->getComponent<Animator>();
    gm->PlayerAnim3 = person("Partner", 0.9f)->getComponent<Animator>();
    for (auto field : {&GameManager::car, &GameManager::car2, &GameManager::carcontrols}) {
      gm->*field = make("Vehicle");
      (gm->*field)->setActive(false);
    }
    GameObject* popUp = make("Instruction");
    popUp->addComponent<Image>();
    popUp->addComponent<RunTimeInst>();
    GameObject* label = make("Text", popUp);
    label->addComponent<Text>();
    label->addComponent<AutoType1>();
    gm->runtimeinstruction = popUp;
    levelRoot = make("Level" + std::to_string(level));
  }

  // Holder H on the level's object, an object for every one of its fields, named after the field
  // (five entries in TaskObjects), all on. The level's own holder (`chain` >= 0) also gets its
  // first checkpoint and `chain` more; its objects are known by their field names, another
  // holder's as "homeline7.bro1".
  template <class H>
  H* holder(int chain = -1) {
    H* h = levelRoot->addComponent<H>();
    Filler fill(*this, chain >= 0 ? "" : std::string(H::kTypeName) + ".");
    h->reflect(fill);
    if (chain >= 0) {
      for (int i = 0; i <= chain; ++i) {
        GameObject* cp = make("CP" + std::to_string(i));
        cp->addComponent<BoxCollider>()->isTrigger = true;
        // Apart along +z, turned, and higher one after the other: the player keeps his height.
        cp->transform().setPosition({i * 1.f, 0.5f + i * 0.75f, i * 6.f});
        cp->transform().setRotation(Math::euler(i * 5.f, i * 30.f, 0.f));
        cp->setActive(i == 0);
        checkpoints.push_back(cp);
        if (i == 0)
          h->VF_checkpoint = cp;
        else
          h->Level_Checkpoints.push_back(cp);
      }
    }
    return h;
  }

  // A character that can be woken: its behaviours and agent off, a solid box of its own.
  GameObject* character(const std::string& name) {
    GameObject* go = objects.at(name);
    go->addComponent<EnemyAI>()->setEnabled(false);
    go->addComponent<NavMeshAgent>()->setEnabled(false);
    go->addComponent<HusbandIntoCar>()->setEnabled(false);
    go->addComponent<BoxCollider>();
    gWoken.clear();  // what the adding switched on, for a moment
    return go;
  }
  // A character with an animator of its own.
  Animator* animated(const std::string& name) {
    Animator* a = objects.at(name)->addComponent<Animator>();
    a->states = kStates;
    return a;
  }

  // The player stands in checkpoint `i` and presses the interact control, or (with `op`) gets
  // into or out of a car there.
  void use(int i, Op op = nullptr) {
    gm->CurrentTrigger = checkpoints.at(static_cast<std::size_t>(i));
    if (op)
      std::invoke(op, gm);
    else
      gm->CheckTaskManager();
  }

  // The holders publish themselves and the controller starts; then the tasks before `task` are
  // played from their checkpoints, nine seconds apiece, and the log is cleared.
  void reach(int task) {
    frames(1);
    for (int k = 0; k < task; ++k) {
      use(k);
      seconds(9);
    }
    Log::clearHistory();
  }

  // The instructions shown since the last call, in order.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    const auto& log = Log::history();
    for (const std::string& line : log)
      if (line.rfind(RunTimeInst::kLogPrefix, 0) == 0)
        out.push_back(line.substr(std::string_view(RunTimeInst::kLogPrefix).size()));
    Log::clearHistory();
    return out;
  }

  // Which of the named objects (and the officer) are on.
  std::map<std::string, bool> snapshot() const {
    std::map<std::string, bool> on;
    for (const auto& [name, go] : objects) on[name] = go->activeSelf();
    on["father"] = gm->father->activeSelf();
    return on;
  }
  // What changed between two snapshots: "+switched_on -switched_off", by name.
  static std::string switched(const std::map<std::string, bool>& before,
                              const std::map<std::string, bool>& after) {
    std::string out;
    for (const auto& [name, on] : after)
      if (before.at(name) != on)
        out += std::string(out.empty() ? "" : " ") + (on ? "+" : "-") + name;
    return out;
  }
  bool on(const std::string& name) const { return objects.at(name)->activeSelf(); }

  // One task of a level's story, and what it leaves behind once its waits are over.
  struct Task {
    int checkpoint;                  // used: 0 is the first
    Op op;                           // nullptr: the interact control; else the hand-over
    std::vector<std::string> shown;  // the instructions, in order
    std::string switched;            // "+on -off", as switched() writes it
    bool completes = false;          // the level is complete after this task
  };
  // Plays the tasks in order, each from its checkpoint, nine seconds apiece (past the longest
  // wait), and checks each against its line.
  void play(const std::vector<Task>& story) {
    frames(1);  // the holders publish themselves, the controller starts
    shown();
    bool complete = false;
    for (const Task& t : story) {
      SCOPED_TRACE("task at checkpoint " + std::to_string(t.checkpoint));
      if (t.op) {  // the hand-over's own guard: on foot to get in, at the wheel to get out
        bool in = t.op == &GameManager::DriveCar || t.op == &GameManager::DriveCartwo;
        gm->father->setActive(in);
      }
      auto before = snapshot();
      use(t.checkpoint, t.op);
      seconds(9);
      EXPECT_EQ(shown(), t.shown);
      EXPECT_EQ(switched(before, snapshot()), t.switched);
      complete = complete || t.completes;
      EXPECT_EQ(gm->levelCompleted(), complete);
      EXPECT_FALSE(checkpoints[static_cast<std::size_t>(t.checkpoint)]->activeSelf());
      int last = static_cast<int>(checkpoints.size()) - 1;
      EXPECT_EQ(gm->TaskCounter, std::min(t.checkpoint + 1, last));
    }
  }

  glm::vec2 groundOf(GameObject* go) const {
    glm::vec3 p = go->transform().position();
    return {p.x, p.z};
  }

  static inline const std::vector<std::string> kStates{"Stand",
                                                       "LetsGo",
                                                       "GrabItem",
                                                       "DropItem",
                                                       "PistolReadyTransition",
                                                       "CratePushIdle",
                                                       "salute",
                                                       "BenchSittingIdle",
                                                       "Pointing",
                                                       "PickupBox",
                                                       "Watering",
                                                       "letsGo",
                                                       "female_greet 0",
                                                       "female_act_sit_on_chair"};

  GameManager* gm = nullptr;
  GameObject* levelRoot = nullptr;
  std::vector<GameObject*> checkpoints;
  std::map<std::string, GameObject*> objects;

 private:
  GameObject* person(const std::string& name, float height) {
    GameObject* go = make(name);
    go->transform().setPosition({0.f, height, 0.f});
    go->addComponent<Animator>()->states = kStates;
    return go;
  }
  // Makes an object for every scene-object field a holder lists, except its checkpoints.
  struct Filler final : Reflector {
    Filler(LevelStage& s, std::string p) : stage(s), prefix(std::move(p)) {}
    LevelStage& stage;
    std::string prefix;
    void field(std::string_view name, FieldPtr ptr) override {
      if (name == "Level_Checkpoints" || name == "VF_checkpoint") return;
      const std::string key = prefix + std::string(name);
      if (auto* ref = std::get_if<RefBase*>(&ptr)) {
        if (std::string_view((*ref)->kindName()) != "GameObject") return;
        GameObject* go = stage.make(key, stage.levelRoot);
        (*ref)->assignFrom(go);
        stage.objects[key] = go;
      } else if (auto* list = std::get_if<RefListBase*>(&ptr)) {
        (*list)->resize(5);
        for (std::size_t i = 0; i < 5; ++i) {
          std::string entry = key + "[" + std::to_string(i) + "]";
          GameObject* go = stage.make(entry, stage.levelRoot);
          (*list)->at(i).assignFrom(go);
          stage.objects[entry] = go;
        }
      }
    }
  };
};

}  // namespace od::test
