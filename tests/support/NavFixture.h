#pragma once
// An engine with a floor to walk on, walls to put in the way and agents to send about.
#include <string>

#include "platform/core/Env.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace od::test {

class NavFixture : public EngineFixture {
 protected:
  NavWorld& nav() { return Env::nav(); }

  // A 40 x 40 slab whose top face is at y = 0.
  GameObject* floor(float side = 40.f) { return box("Floor", {0, -0.5f, 0}, {side, 1, side}); }
  // A solid box with its centre at `at`.
  GameObject* box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* b = make(name);
    b->transform().setPosition(at);
    b->addComponent<BoxCollider>()->size = size;
    return b;
  }
  // A wall 3 high standing on the floor, its footprint centred on (x, z).
  GameObject* wall(const std::string& name, float x, float z, float sizeX, float sizeZ) {
    return box(name, {x, 1.5f, z}, {sizeX, 3.f, sizeZ});
  }
  NavMeshAgent* agent(const std::string& name, glm::vec3 at) {
    GameObject* go = make(name);
    go->transform().setPosition(at);
    return go->addComponent<NavMeshAgent>();
  }
  static glm::vec3 at(const NavMeshAgent* a) { return a->transform().position(); }
  static float flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  // Runs frames until `done` holds or `seconds` pass; whether it held.
  template <class F>
  bool runUntil(F done, double seconds = 20.0) {
    int n = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < n; ++i) {
      if (done()) return true;
      engine->frame(kFrame);
    }
    return done();
  }
};

}  // namespace od::test
