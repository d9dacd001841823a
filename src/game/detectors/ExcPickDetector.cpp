/*
 * Runs the log-carrying task of the grab and the change of machine that ends it. onTriggerEnter
 * sends a touched log to pickUp and a touched drop point to drop; pickedtree and ispicked carry
 * the state between them. The first drop arms the second log and sets islast, and the next one
 * starts NextTask, which makes the switch to the truck in timed steps.
 */
#include "game/detectors/ExcPickDetector.h"

#include "game/detectors/DetectorKit.h"
#include "game/world/FollowCamera.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace od {

namespace {

// Hands a machine to the player (on) or parks it out of reach (off).
void giveToPlayer(const Ref<GameObject>& machine, bool on) {
  if (!machine) return;
  if (auto* vehicle = machine->getComponent<VehicleController>()) vehicle->controlEnabled = on;
  if (auto* body = machine->getComponent<Rigidbody>()) {
    // None lifts every freeze, including any the scene had set on the body, so a machine handed
    // over can move on all axes.
    body->constraints = on ? RigidbodyConstraints::None : RigidbodyConstraints::FreezeAll;
    // Frozen axes take no more pushes, but a body keeps the speed it had: parked, it stops.
    if (!on) {
      body->setVelocity(glm::vec3(0.f));
      body->setAngularVelocity(glm::vec3(0.f));
    }
  }
}

}  // namespace

void ExcPickDetector::reflect(Reflector& r) {
  r.field("Arm", Arm);
  r.field("tree", tree);
  r.field("Lamp", Lamp);
  r.field("treeDropPoint", treeDropPoint);
  r.field("LampDropPoint", LampDropPoint);
  r.field("pickedtree", pickedtree);
  r.field("tree2", tree2);
  r.field("Fader", Fader);
  r.field("truck", truck);
  r.field("Excatavtor", Excatavtor);
  r.field("ExcavatorCam", ExcavatorCam);
  r.field("TruckCam", TruckCam);
  r.field("tree1", tree1);
  r.field("InternalTrees", InternalTrees);
  r.field("Arrows", Arrows);
  r.field("CompactControlls", CompactControlls);
  r.field("RuntimeInst", RuntimeInst);
  r.field("isTree", isTree);
  r.field("isLamp", isLamp);
  r.field("ispicked", ispicked);
  r.field("islast", islast);
}

void ExcPickDetector::onTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (body.compareTag("Tree")) pickUp(body);
  // An empty grab may brush the drop point without effect, since ispicked turns true only in
  // pickUp.
  if (body.compareTag("DropPoint") && ispicked) drop(body);
}

void ExcPickDetector::pickUp(GameObject& log) {
  DetectorKit::showChild(&log, 0, false);
  ispicked = true;
  isTree = true;
  log.transform().setParent(&transform(), true);
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(log.transform(), {0.22f, 0.31f, -0.41f}, 1.f);
  tweens.rotateLocal(log.transform(), {-75.611f, -106.967f, -2.08f}, 1.f);
  if (Arm) tweens.rotateLocal(Arm->transform(), {-17.57f, -0.032f, 0.043f}, 1.f);
  pickedtree = &log;
  // The carried log stays near the grab's volume; without its tag it cannot be picked up a second
  // time.
  log.tag = "Untagged";
}

void ExcPickDetector::drop(GameObject& dropPoint) {
  // Switched off for the drop. The first drop turns it on again at the end, while the last leaves
  // it off.
  dropPoint.setActive(false);
  TweenService& tweens = Env::tweens();
  if (GameObject* log = pickedtree.get()) {
    log->transform().setParent(dropPoint.transform().parent(), true);
    Ref<GameObject> settling = log;
    // The log settles in two moves: one second to a point about 1.38 up the parent's y axis while
    // it turns, then another second down to the parent's origin.
    tweens.moveLocal(log->transform(), {0.03f, 1.379976f, 0.000227696f}, 1.f);
    tweens.rotateLocal(log->transform(), {49.983f, 24.185f, 82.47701f}, 1.f).onComplete([settling] {
      if (settling) Env::tweens().moveLocal(settling->transform(), {0.f, 0.f, 0.f}, 1.f);
    });
  }
  if (Arm) tweens.rotateLocal(Arm->transform(), {16.f, -0.032f, 0.043f}, 1.f);
  ispicked = false;
  if (islast) {
    startCoroutine(NextTask());
    return;
  }
  DetectorKit::enableBoxVolume(tree2.get(), true);
  DetectorKit::showChild(tree2.get(), 0, true);
  // Set after the test above, so with islast false at the start the first drop passes by and the
  // second one starts NextTask.
  islast = true;
  dropPoint.setActive(true);
}

void ExcPickDetector::setFader(const char* parameter, bool value) {
  if (!Fader) return;
  if (auto* animator = Fader->getComponent<Animator>()) animator->setBool(parameter, value);
}

Routine ExcPickDetector::NextTask() {
  // Counted from the last drop, the cover starts at 1 second, the machines are swapped at 3 and
  // the uncovering starts at 6. The log's two seconds of settling are over before the swap.
  co_await WaitForSeconds{1.f};
  setFader("FadeIn", true);
  co_await WaitForSeconds{2.f};
  DetectorKit::show(tree1, false);
  DetectorKit::show(tree2, false);
  giveToPlayer(truck, true);
  giveToPlayer(Excatavtor, false);
  DetectorKit::show(ExcavatorCam, false);
  DetectorKit::show(CompactControlls, false);
  DetectorKit::show(TruckCam, true);
  if (TruckCam)
    if (auto* follow = TruckCam->getComponent<FollowCamera>()) {
      follow->target = truck;
      follow->distance = 10.f;
    }
  DetectorKit::show(InternalTrees, true);
  co_await WaitForSeconds{3.f};
  DetectorKit::show(Arrows, true);
  // An AnimatorFade reacts only to a change to true, so "FadeIn" has to go back to false before it
  // can cover the screen again.
  setFader("FadeIn", false);
  setFader("FadeOut", true);
  DetectorKit::showMessage(RuntimeInst, "Go to the Factory now");
}

}  // namespace od
