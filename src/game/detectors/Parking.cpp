/*
 * Completes the level along two separate paths. When a machine drives on, the collider's tag tells
 * how far up the machine is, lock() freezes and places it, and a coroutine completes the level.
 * Unload() instead runs a chain of tweens, each started when the one before it completes: tailgate
 * open, body up, body down, tailgate shut, level complete.
 */
#include "game/detectors/Parking.h"

#include "game/detectors/DetectorKit.h"
#include "game/world/FollowCamera.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace od {

namespace {

// Climbs `levels` parents from the collider's own object; with 2 it returns the grandparent. The
// result is null when the hierarchy ends sooner, which lock() accepts.
GameObject* ancestor(const Collider& c, int levels) {
  Transform* t = &c.transform();
  for (int i = 0; i < levels && t; ++i) t = t->parent();
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void Parking::reflect(Reflector& r) {
  r.field("Door", Door);
  r.field("Trail", Trail);
  r.field("Pointer", Pointer);
  r.field("Blocks", Blocks);
  r.field("camera", camera);
  r.method("Unload", this, &Parking::Unload);
}

void Parking::onTriggerEnter(Collider& other) {
  const GameObject& body = other.gameObject();
  if (body.compareTag("Loader")) {
    lock(ancestor(other, 2));
    DetectorKit::show(Pointer, false);
    if (Blocks) Blocks->transform().setParent(nullptr, true);
    startCoroutine(pullBack());
  }
  if (body.compareTag("Truck")) {
    DetectorKit::show(Pointer, false);
    lock(ancestor(other, 2));
  }
  if (body.compareTag("Moblie Crane")) {
    DetectorKit::show(Pointer, false);
    lock(ancestor(other, 1));
  }
}

// A machine without its controller or body (a scene slip) is still set onto the place.
void Parking::lock(GameObject* machine) {
  if (machine) {
    if (auto* vehicle = machine->getComponent<VehicleController>()) vehicle->controlEnabled = false;
    if (auto* body = machine->getComponent<Rigidbody>()) {
      body->constraints = RigidbodyConstraints::FreezeAll;
      // Frozen axes take no more pushes, but a body keeps the speed it had: it stops here.
      body->setVelocity(glm::vec3(0.f));
      body->setAngularVelocity(glm::vec3(0.f));
    }
    machine->transform().setPositionAndRotation(transform().position(), transform().rotation());
  }
  // Runs for a null machine too, so the level completes even when no ancestor was found.
  startCoroutine(completeSoon());
}

Routine Parking::completeSoon() {
  co_await WaitForSeconds{1.f};
  DetectorKit::levelComplete();
}

Routine Parking::pullBack() {
  FollowCamera* follow = camera ? camera->getComponent<FollowCamera>() : nullptr;
  // Sets 10 outright, whatever the distance was before, then takes about fifty steps of 0.1 with a
  // wait of 0.01 seconds after each. Without a FollowCamera the loop only waits.
  for (float d = 10.f; d <= 15.f; d += 0.1f) {
    if (follow) follow->distance = d;
    co_await WaitForSeconds{0.01f};
  }
}

// From the call to the completed level the chain takes 1 + 5 + 1 + 3 + 1 = 11 seconds, the third
// of these being the delay in tipBack().
void Parking::Unload() {
  if (!Door) return;
  // The component may be gone when a tween ends, so the callbacks hold a Ref and test it before
  // they use any member.
  Ref<Parking> self(this);
  Env::tweens().rotateLocal(Door->transform(), {0.f, 0.f, -90.f}, 1.f).onComplete([self] {
    if (!self || !self->Trail) return;
    Env::tweens()
        .rotateLocal(self->Trail->transform(), {0.f, 90.f, -120.f}, 5.f)
        .onComplete([self] {
          if (self) self->tipBack();
        });
  });
}

void Parking::tipBack() {
  if (!Trail) return;
  Ref<Parking> self(this);
  Env::tweens()
      .rotateLocal(Trail->transform(), {0.f, 90.f, 0.f}, 3.f)
      .setDelay(1.f)
      .onComplete([self] {
        if (self) self->closeDoor();
      });
}

void Parking::closeDoor() {
  if (!Door) return;
  // Captures nothing, so the level completes even if this component goes while the tailgate is
  // closing.
  Env::tweens().rotateLocal(Door->transform(), {0.f, 0.f, 0.f}, 1.f).onComplete([] {
    DetectorKit::levelComplete();
  });
}

}  // namespace od
