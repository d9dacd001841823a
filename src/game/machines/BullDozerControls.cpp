/*
 * Samples two axes each physics step and passes each on, with its joint's limits, to the shared
 * joint step.
 */
#include "game/machines/BullDozerControls.h"

#include "game/machines/LimitedJointStep.h"
#include "platform/core/Log.h"

namespace od {

void BullDozerControls::reflect(Reflector& r) {
  r.field("arm", arm);
  r.field("hand", hand);
  r.field("minArm", minArm);
  r.field("maxArm", maxArm);
  r.field("minHand", minHand);
  r.field("maxHand", maxHand);
  r.field("StateArm", StateArm);
  r.field("StateHand", StateHand);
  r.field("bodyClip", bodyClip);
  r.field("audBody", audBody);
  r.field("value", value);
}

void BullDozerControls::fixedUpdate() {
  using J = LimitedJointStep;
  StateArm = J::sample("BulldozerArm");
  StateHand = J::sample("BulldozerHand");
  // This runs before the limits are tested, so it also logs on steps where the arm is already at
  // its limit.
  if (StateArm == 1 || StateArm == -1) Log::write("dsdfs");
  // Reversed sense: the arm's +1 is the joint step's -1.
  if (arm) J::step(arm->transform(), J::X, minArm, maxArm, value, -StateArm, angle);
  // Both joints write angle, so after a step with both commanded it holds the hand's measurement.
  if (hand) J::step(hand->transform(), J::X, minHand, maxHand, value, StateHand, angle);
}

}  // namespace od
