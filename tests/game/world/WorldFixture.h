#pragma once
// A play scene's bare bones for the world scripts: a game controller with its two end panels,
// the current level in the store, and shapes to tag and hand to volume callbacks.
#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "game/world/DistanceCalculator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "support/PhysicsFixture.h"

namespace od::test {

class WorldFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Preferences::DropInstance();
    AnimatorController::clearCache();
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    GameObject* go = make("GameManager");
    gm = go->addComponent<GameManager>();
    completePanel = make("LevelComplete");
    completePanel->setActive(false);
    overPanel = make("GameOver");
    overPanel->setActive(false);
    gm->pnLevelComplete = completePanel;
    gm->pnGameOver = overPanel;
  }
  void TearDown() override {
    DistanceCalculator::CheckDistance = false;  // class-wide: no test hands it to the next
    PhysicsFixture::TearDown();
    Preferences::DropInstance();
    AnimatorController::clearCache();
  }

  void level(int n) { Preferences::Instance().Level(n); }
  bool completed() const { return gm->levelCompleted(); }
  bool lost() const { return gm->levelOver(); }

  // An object tagged `tag` with a box collider, for volume and collision callbacks.
  Collider& tagged(const std::string& tag, const std::string& name = "") {
    GameObject* go = make(name.empty() ? tag + "Body" : name);
    go->tag = tag;
    return *go->addComponent<BoxCollider>();
  }
  // An inactive object (with an Animator playing `controller`, when given) that a test switches
  // on once its fields are set.
  GameObject* dormant(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = make(name, parent);
    go->setActive(false);
    return go;
  }
  Animator* animated(GameObject* go, const std::string& controller) {
    auto* a = go->addComponent<Animator>();
    a->controller = controller;
    return a;
  }

  GameManager* gm = nullptr;
  GameObject* completePanel = nullptr;
  GameObject* overPanel = nullptr;
};

}  // namespace od::test
