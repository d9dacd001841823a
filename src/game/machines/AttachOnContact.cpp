/*
 * Moves a load through a take-up and a drop, both started by trigger contacts. The static Picked
 * decides which contact counts: a load while it is false, a drop zone while it is true. attach
 * records what Detach needs to undo it, namely the load, its holder and its mass, while start has
 * already kept the rope end's own mass. Both slides finish later in tween callbacks, and a dropped
 * load gets its tag back through a delayed call.
 */
#include "game/machines/AttachOnContact.h"

#include "game/flow/GameManager.h"
#include "game/machines/LoadPhysics.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace od {

bool AttachOnContact::Picked = false;

namespace {
void show(const Ref<GameObject>& go, bool on) {
  if (go) go->setActive(on);
}
void switchCollider(const Ref<Collider>& c, bool on) {
  if (c) c->setEnabled(on);
}
}  // namespace

void AttachOnContact::reflect(Reflector& r) {
  r.field("btnDrop", btnDrop);
  r.field("parent", parent);
  r.field("ropend", ropend);
  r.field("pos", pos);
  r.field("arrow", arrow);
  r.field("drop", drop);
  r.field("attachSound", attachSound);
  r.field("tagToAttach", tagToAttach);
  r.field("newtag", newtag);
  r.field("droptag", droptag);
  r.field("oldtag", oldtag);
  r.field("add_rigidbody", add_rigidbody);
  r.field("addnew_rigidboy", addnew_rigidboy);
  r.field("newparent", newparent);
  r.field("disbale_colliders", disbale_colliders);
  r.field("change_layer", change_layer);
  r.field("pick_collider", pick_collider);
  r.field("drop_collider", drop_collider);
  r.field("specialTransform", specialTransform);
  r.field("picked", picked);
  r.field("lastobject", lastobject);
  r.field("onAttach", onAttach);
  r.field("onDetach", onDetach);
  r.field("mass", mass);
  // Detach asks for this method by the same string, so the two must change together.
  r.method("EnableBoxCollider", this, &AttachOnContact::EnableBoxCollider);
  r.method("make_PickAgain", this, &AttachOnContact::make_PickAgain);
}

void AttachOnContact::start() {
  // Being static, the flag could still be true from a scene left in mid-carry, and then no load
  // could be taken up.
  Picked = false;
  GM = GameManager::Instance;
  if (btnDrop)
    if (auto* b = btnDrop->getComponent<Button>()) {
      b->onClick.removeAllCalls();
      b->onClick.removeAllListeners();
    }
  // Read before attach overwrites it with the load's mass; Detach restores this value.
  if (ropend)
    if (auto* rb = ropend->getComponent<Rigidbody>()) ropemass = rb->mass;
}

void AttachOnContact::onTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (body.compareTag(tagToAttach) && !Picked) {
    attach(body);
    // Leaving here matters because attach sets Picked and retags the load: if newtag equalled
    // droptag, the test below would drop it in the same contact.
    return;
  }
  if (body.compareTag(droptag) && Picked) {
    // Only the point that carries sets a load down; another one meeting a zone while some other
    // point carries leaves the zone for it.
    if (!picked) return;
    switchCollider(pick_collider, false);
    switchCollider(drop_collider, true);
    body.setActive(false);
    Detach(&body);
  }
}

void AttachOnContact::attach(GameObject& load) {
  // Listeners run before anything changes, so they still find Picked false.
  onAttach.invoke();
  switchCollider(pick_collider, false);
  switchCollider(drop_collider, true);
  picked = &load;
  // The holder must be read before setParent below, after which it would be this point. A load at
  // the scene root gives null, and Detach returns it to the root.
  if (!newparent) {
    Transform* holder = load.transform().parent();
    parent = holder ? &holder->gameObject() : nullptr;
  }
  load.transform().setParent(&transform(), true);
  Ref<GameObject> carried(&load);
  Env::tweens().moveLocal(load.transform(), {0.f, 0.f, 0.f}, 0.25f).onComplete([carried] {
    // The shapes ride on the carrying body from where the load came to rest.
    if (carried) LoadPhysics::refreshColliders(*carried);
  });
  // The mass has to be read before removeBody. A 300 kg load sets both mass and the rope end to
  // 300, and gets 300 back at the drop; a load without a body leaves both as they were.
  if (auto* rb = load.getComponent<Rigidbody>()) {
    mass = rb->mass;
    if (ropend)
      if (auto* end = ropend->getComponent<Rigidbody>()) end->mass = mass;
    LoadPhysics::removeBody(load);
  }
  for (BoxCollider* box : load.getComponents<BoxCollider>()) box->isTrigger = disbale_colliders;
  LoadPhysics::refreshColliders(load);
  Picked = true;
  show(btnDrop, true);
  load.tag = newtag;
  show(arrow, false);
  show(drop, true);
  if (change_layer) {
    layer = Layers::layerToName(load.layer);
    load.setLayer(gameObject().layer);
  }
}

// With a null target the load is set down where it hangs: no slide and no frozen axes.
void AttachOnContact::Detach(GameObject* target) {
  onDetach.invoke();
  GameObject* load = picked.get();
  if (!load) {
    // Nothing to set down: the flag is freed all the same, so play does not lock up.
    Picked = false;
    show(btnDrop, false);
    show(drop, false);
    return;
  }
  load->transform().setParent(parent ? &parent->transform() : nullptr, true);
  // A drop within a quarter second of take-up would otherwise leave the first slide pulling the
  // load to its new holder's origin.
  Env::tweens().stopAll(load->transform());
  bool bodied = false;
  if (getComponent<Rigidbody>() && add_rigidbody) {
    LoadPhysics::ensureBody(*load, mass);
    bodied = true;
  }
  if (addnew_rigidboy) {
    LoadPhysics::ensureBody(*load, mass);
    bodied = true;
    if (ropend)
      if (auto* end = ropend->getComponent<Rigidbody>()) end->mass = ropemass;
  }
  // While the slide runs, the slide alone moves the load across: the body may only fall, so
  // the two never pull it different ways. It is let free once it is on the spot.
  Rigidbody* rb = bodied ? load->getComponent<Rigidbody>() : nullptr;
  // Constraints the body already had stay in force during the slide and are restored from this
  // copy when it ends.
  const int freeAxes = rb ? rb->constraints : 0;
  if (rb && target)
    rb->constraints = freeAxes | RigidbodyConstraints::FreezePositionX |
                      RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
  if (target) {
    // Local coordinates on both sides: the zone and the load's holder are taken to share one
    // frame. Height is left out, so a simulated load falls to its own.
    const glm::vec3 spot = target->transform().localPosition();
    Env::tweens().moveLocalX(load->transform(), spot.x, 0.25f);
    Ref<GameObject> dropped(load);
    Env::tweens().moveLocalZ(load->transform(), spot.z, 0.25f).onComplete([dropped, freeAxes] {
      if (!dropped) return;
      if (auto* body = dropped->getComponent<Rigidbody>()) {
        body->constraints = freeAxes;
        body->wakeUp();
      }
    });
  }
  if (auto* box = load->getComponent<BoxCollider>()) box->isTrigger = false;
  LoadPhysics::refreshColliders(*load);
  lastobject = load;
  picked = nullptr;
  if (ropend)
    if (auto* end = ropend->getComponent<Rigidbody>()) end->mass = ropemass;
  show(btnDrop, false);
  Picked = false;
  // Until this fires the load still wears newtag, which keeps the point from taking it straight up
  // again now that Picked is false.
  invoke("EnableBoxCollider", 0.25f);
  show(drop, false);
}

void AttachOnContact::EnableBoxCollider() {
  if (lastobject) lastobject->tag = oldtag ? tagToAttach : "Untagged";
}

void AttachOnContact::make_PickAgain() {
  startCoroutine(pickAgain());
}

Routine AttachOnContact::pickAgain() {
  co_await WaitForSeconds{2.f};
  Picked = false;
  if (placeBase) LoadPhysics::removeBody(*placeBase);
}

}  // namespace od
