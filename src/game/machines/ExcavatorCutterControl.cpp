/*
 * Samples three axes by configurable name and steps body, boom and arm, each from its own command
 * alone. The step results are not used, so a joint at its limit has no effect on the others. The
 * remaining reflected fields are only carried along for the scene data.
 */
#include "game/machines/ExcavatorCutterControl.h"

#include "game/machines/LimitedJointStep.h"

namespace od {

void ExcavatorCutterControl::reflect(Reflector& r) {
  r.field("body", body);
  r.field("lBow", lBow);
  r.field("arm", arm);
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
  // The three axis names are private but reflected, so scene data can replace the defaults;
  // fixedUpdate() reads them afresh each step.
  r.field("bodyRot", bodyRot);
  r.field("arm1", arm1);
  r.field("arm2", arm2);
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
}

void ExcavatorCutterControl::fixedUpdate() {
  using J = LimitedJointStep;
  StateBody = J::sample(bodyRot);
  StateLBow = J::sample(arm1);
  StateArm = J::sample(arm2);
  // With bodyvalue.y 1, maxBody 90 and the body at 89.5, a +1 command still moves it to 90.5; the
  // next one is Blocked and only -1 turns it back.
  if (body) J::step(body->transform(), J::Y, minBody, maxBody, bodyvalue, StateBody, angle);
  if (lBow) J::step(lBow->transform(), J::Z, minLBow, maxLBow, value, StateLBow, angle);
  if (arm) J::step(arm->transform(), J::Z, minArm, maxArm, value, StateArm, angle);
}

}  // namespace od
