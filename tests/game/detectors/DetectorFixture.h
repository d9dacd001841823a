#pragma once
// Task detectors on a bare stage: a game controller with its two end panels, the level number
// in the store, objects built by hand. Trigger events are handed to the detectors as the
// physics world would hand them (the collider of the body that enters), except where a test
// is about the physics itself; time goes by in frames of 1/60 s.
#include <glm/glm.hpp>

#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "support/PhysicsFixture.h"

namespace od::test {

class DetectorFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Preferences::DropInstance();
    gm = make("GameManager")->addComponent<GameManager>();
    gm->pnGamePlay = make("GamePlay");
    gm->pnLevelComplete = make("LevelComplete");
    gm->pnGameOver = make("GameOver");
    gm->pnLevelComplete->setActive(false);
    gm->pnGameOver->setActive(false);
  }
  void TearDown() override {
    PhysicsFixture::TearDown();
    Preferences::DropInstance();
  }

  static void level(int n) { Preferences::Instance().Level(n); }
  bool completed() const { return gm->pnLevelComplete->activeSelf(); }
  bool over() const { return gm->pnGameOver->activeSelf(); }

  // An object tagged `tag` with a box volume (a trigger when asked), as a body entering a
  // detector shows itself.
  GameObject* body(const std::string& name, const std::string& tag, GameObject* parent = nullptr,
                   bool trigger = false) {
    GameObject* go = make(name, parent);
    go->tag = tag;
    go->addComponent<BoxCollider>()->isTrigger = trigger;
    return go;
  }
  static Collider& volume(GameObject* go) { return *go->getComponent<Collider>(); }
  // A visible slot: a mesh and a trigger box.
  GameObject* slot(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = body(name, "Untagged", parent, true);
    go->addComponent<MeshRenderer>()->mesh = "box";
    return go;
  }
  static glm::vec3 localEuler(const GameObject* go) {
    glm::vec3 e = go->transform().localEulerAngles();
    for (int i = 0; i < 3; ++i)
      if (e[i] > 180.f) e[i] -= 360.f;
    return e;
  }
  // Lines of the log so far that read exactly `line`.
  static int lines(const std::string& line) {
    int n = 0;
    for (const std::string& l : Log::history()) n += l == line;
    return n;
  }

  GameManager* gm = nullptr;
};

// Vectors within a tolerance, with the values in the message.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace od::test
