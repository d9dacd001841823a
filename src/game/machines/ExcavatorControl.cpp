/*
 * Samples four axes each physics step and steps the joints from the body outwards, with the boom's
 * result able to send its command to the arm. Picking is separate from this: PickObject() and
 * EnableCollider() are exposed by name and run only when called. The first switches the bucket's
 * box off and moves the load over, the second brings the box back after a delay.
 */
#include "game/machines/ExcavatorControl.h"

#include "game/machines/LimitedJointStep.h"
#include "game/machines/LoadPhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace od {

void ExcavatorControl::reflect(Reflector& r) {
  r.field("body", body);
  r.field("lBow", lBow);
  r.field("arm", arm);
  r.field("hand", hand);
  r.field("minBody", minBody);
  r.field("maxBody", maxBody);
  r.field("minLBow", minLBow);
  r.field("maxLBow", maxLBow);
  r.field("minArm", minArm);
  r.field("maxArm", maxArm);
  r.field("minHand", minHand);
  r.field("maxHand", maxHand);
  r.field("StateBody", StateBody);
  r.field("StateLBow", StateLBow);
  r.field("StateArm", StateArm);
  r.field("StateHand", StateHand);
  r.field("bodyClip", bodyClip);
  r.field("audBody", audBody);
  r.field("handObj", handObj);
  r.field("objPosition", objPosition);
  r.field("pickParent", pickParent);
  r.field("pickObject", pickObject);
  r.field("projector", projector);
  r.field("pos", pos);
  r.field("value", value);
  r.field("bodyvalue", bodyvalue);
  r.method("PickObject", this, &ExcavatorControl::PickObject);
  r.method("EnableCollider", this, &ExcavatorControl::EnableCollider);
}

void ExcavatorControl::fixedUpdate() {
  using J = LimitedJointStep;
  // Done before the joints step, so the marker takes the place pos had before this step's joint
  // motion.
  if (projector && pos) projector->transform().setPosition(pos->transform().position());

  StateBody = J::sample("ExcvatorBody");
  StateLBow = J::sample("ExcvatorArm");
  StateArm = J::sample("ExcvatorForeArm");
  StateHand = J::sample("ExcvatorHand");

  if (body) J::step(body->transform(), J::Y, minBody, maxBody, bodyvalue, StateBody, angle);
  // The boom steps inside this condition even without an arm. Only a Blocked result, not Idle,
  // sends its command on.
  if (lBow &&
      J::step(lBow->transform(), J::Z, minLBow, maxLBow, value, StateLBow, angle) ==
          J::Result::Blocked &&
      arm)
    J::step(arm->transform(), J::Z, minArm, maxArm, value, StateLBow, angle);
  // The arm's own command comes on top of a handed-over one. With value 1 on Z, a blocked boom at
  // +1 and StateArm +1 turn the arm by 2 in one step, if the limit still allows the second;
  // opposite commands cancel out.
  if (arm) J::step(arm->transform(), J::Z, minArm, maxArm, value, StateArm, angle);
  // The doubled step also doubles how far the bucket can pass its limit, to just under twice
  // value.
  if (hand) J::step(hand->transform(), J::Z, minHand, maxHand, value * 2.f, StateHand, angle);
}

void ExcavatorControl::onCollisionEnter(const Collision& c) {
  // A touch on a load only compares tags: the excavator tasks pick their loads through their
  // detectors, not on contact.
  if (c.gameObject && c.gameObject->compareTag("PickAble") && handObj) {
    [[maybe_unused]] const bool inHand = handObj->compareTag("Hand");
  }
}

void ExcavatorControl::PickObject() {
  // The box goes off even when there is no load to pick.
  if (hand)
    if (auto* box = hand->getComponent<BoxCollider>()) box->setEnabled(false);
  GameObject* load = pickObject.get();
  if (!load) return;
  // The body has to go first, or the simulation would keep driving the load instead of letting it
  // follow its new parent.
  LoadPhysics::removeBody(*load);
  if (handObj) load->transform().setParent(&handObj->transform(), true);
  // This is a world position, so it is set after the change of parent; the colliders are refreshed
  // last to be taken up from this final place.
  if (objPosition) load->transform().setPosition(objPosition->transform().position());
  // Its shapes now ride on whatever body carries the bucket, from where they stand.
  LoadPhysics::refreshColliders(*load);
}

void ExcavatorControl::EnableCollider() {
  // Each call starts its own wait, and a later PickObject() does not cancel it.
  startCoroutine(enableColliderRoutine());
}

Routine ExcavatorControl::enableColliderRoutine() {
  co_await WaitForSeconds{5.f};
  // The bucket is looked up after the wait, because it may have changed or gone in those 5
  // seconds.
  if (hand)
    if (auto* box = hand->getComponent<BoxCollider>()) box->setEnabled(true);
}

}  // namespace od
