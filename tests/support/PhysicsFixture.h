#pragma once
// An engine with the physics world hooked in, and a few ready-made shapes.
#include <string>
#include <vector>

#include "platform/core/Env.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace od::test {

// Writes down every trigger and collision event its object hears, as "<kind> <other object>".
class PhysicsRecorder final : public Component {
  OD_COMPONENT(PhysicsRecorder)
 public:
  std::vector<std::string> log;
  int stays = 0;
  void onTriggerEnter(Collider& o) override { log.push_back("enter " + o.name()); }
  void onTriggerStay(Collider&) override { ++stays; }
  void onTriggerExit(Collider& o) override { log.push_back("exit " + o.name()); }
  void onCollisionEnter(const Collision& c) override {
    log.push_back("hit " + c.collider->name());
    lastHit = c;
  }
  void onCollisionStay(const Collision&) override { ++stays; }
  void onCollisionExit(const Collision& c) override {
    log.push_back("leave " + c.collider->name());
  }
  Collision lastHit;
};

class PhysicsFixture : public EngineFixture {
 protected:
  void SetUp() override { EngineFixture::SetUp(); }

  // A 100 x 100 slab whose top face is at y = 0.
  GameObject* CreateFloor() {
    GameObject* floor = make("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {100, 1, 100};
    return floor;
  }
  // A box of side `side` at `at`; with a body unless `body` is false.
  GameObject* CreateBox(const std::string& name, glm::vec3 at, bool body = true, float side = 1.f) {
    GameObject* box = make(name);
    box->transform().setPosition(at);
    box->addComponent<BoxCollider>()->size = glm::vec3(side);
    if (body) box->addComponent<Rigidbody>();
    return box;
  }
  GameObject* CreateTrigger(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* t = CreateBox(name, at, false);
    auto* c = t->getComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = true;
    return t;
  }
  void simulate(double s) { seconds(s); }
};

}  // namespace od::test
