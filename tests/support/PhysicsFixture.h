#pragma once
// An engine with the physics world hooked in, and a few ready-made shapes.
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "support/EngineFixture.h"

namespace od::test {

// Writes down every trigger and collision event its object hears, as "<kind> <other object>".
class PhysicsRecorder final : public Component {
  OD_COMPONENT(PhysicsRecorder)
 public:
  std::vector<std::string> log;
  int stays = 0;
  void OnTriggerEnter(Collider& o) override { log.push_back("enter " + o.name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& o) override { log.push_back("exit " + o.name()); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("hit " + c.collider->name());
    lastHit = c;
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override {
    log.push_back("leave " + c.collider->name());
  }
  Collision lastHit;
};

class PhysicsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // One empty step tells whether the engine already runs the physics world.
    std::uint64_t before = PhysicsWorld::shared().steps();
    engine->frame(engine->time().fixedDeltaTime());
    if (PhysicsWorld::shared().steps() == before) PhysicsWorld::install(*engine);
  }

  // A 100 x 100 slab whose top face is at y = 0.
  GameObject* CreateFloor() {
    GameObject* floor = make("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
    return floor;
  }
  // A box of side `side` at `at`; with a body unless `body` is false.
  GameObject* CreateBox(const std::string& name, glm::vec3 at, bool body = true, float side = 1.f) {
    GameObject* box = make(name);
    box->transform().setPosition(at);
    box->AddComponent<BoxCollider>()->size = glm::vec3(side);
    if (body) box->AddComponent<Rigidbody>();
    return box;
  }
  GameObject* CreateTrigger(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* t = CreateBox(name, at, false);
    auto* c = t->GetComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = true;
    return t;
  }
  void Simulate(double s) { seconds(s); }
};

}  // namespace od::test
