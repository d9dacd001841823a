/*
 * Turns three axis samples into joint steps each physics step. The boom's result decides whether
 * its command is tried again on the arm, so the boom has to step first. The bucket is independent
 * of both.
 */
#include "game/machines/CompactExcavatorControl.h"

#include "game/machines/LimitedJointStep.h"

namespace od {

void CompactExcavatorControl::reflect(Reflector& r) {
  r.field("lBow", lBow);
  r.field("arm", arm);
  r.field("hand", hand);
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
  r.field("value", value);
  r.field("bodyvalue", bodyvalue);
}

void CompactExcavatorControl::fixedUpdate() {
  using J = LimitedJointStep;
  StateLBow = J::sample("ExcvatorArm");
  StateArm = J::sample("ExcvatorForeArm");
  StateHand = J::sample("ExcvatorHand");
  // The boom steps inside the condition, whether or not there is an arm. Only Blocked passes the
  // command on: with maxLBow 40, a boom at 40 and state 1, 40 < 40 fails and the arm gets +value.
  // Idle and Moved leave the arm alone.
  if (lBow &&
      J::step(lBow->transform(), J::X, minLBow, maxLBow, value, StateLBow, angle) ==
          J::Result::Blocked &&
      arm)
    J::step(arm->transform(), J::X, minArm, maxArm, value, StateLBow, angle);
  if (hand) J::step(hand->transform(), J::X, minHand, maxHand, value, StateHand, angle);
}

}  // namespace od
