/*
 * start() finds the vehicle controller on the same object and sets the winch paying out, with a
 * coroutine to stop it. From then on fixedUpdate() works the joints and the telescopic sections,
 * but only while that controller is enabled for control.
 */
#include "game/machines/MobileCrane.h"

#include "game/machines/LimitedJointStep.h"
#include "game/machines/RopeController.h"

namespace od {

void MobileCrane::reflect(Reflector& r) {
  r.field("body", body);
  r.field("lBow", lBow);
  r.field("arm2", arm2);
  r.field("arm3", arm3);
  r.field("minBody", minBody);
  r.field("maxBody", maxBody);
  r.field("minLBow", minLBow);
  r.field("maxLBow", maxLBow);
  r.field("maxArmEx", maxArmEx);
  r.field("minArmEx", minArmEx);
  r.field("Rope", Rope);
  r.field("StateBody", StateBody);
  r.field("StateLBow", StateLBow);
  r.field("StateRope", StateRope);
  r.field("StateArm", StateArm);
  r.field("maxrod", maxrod);
  r.field("minrod", minrod);
  r.field("currentsize", currentsize);
  r.field("bodyClip", bodyClip);
  r.field("audBody", audBody);
  r.field("bodycontroll", bodycontroll);
  r.field("LBowRotation", LBowRotation);
  r.field("ropecontroll", ropecontroll);
  r.field("ArmEx", ArmEx);
  r.field("RopeExtensionSpeed", RopeExtensionSpeed);
  r.field("RopeShortenSpeed", RopeShortenSpeed);
  r.field("speedY", speedY);
  r.field("speedX", speedX);
  r.field("armspeed", armspeed);
}

void MobileCrane::start() {
  control = getComponent<VehicleController>();
  if (Rope)
    if (auto* winch = Rope->getComponent<RopeController>()) {
      winch->DownRope(true);
      // The wait runs as a coroutine, so start() returns at once while the winch keeps paying out.
      startCoroutine(stopPayingOut());
    }
}

Routine MobileCrane::stopPayingOut() {
  co_await WaitForSeconds{1.f};
  // The rope and its winch are looked up again after the wait, since either may have gone in that
  // second.
  if (Rope)
    if (auto* winch = Rope->getComponent<RopeController>()) winch->DownRope(false);
}

void MobileCrane::fixedUpdate() {
  using J = LimitedJointStep;
  // Without a vehicle to drive there is no driver: the crane stays as it is.
  if (!control || !control->controlEnabled) return;
  // Sampled after the driver check, so the State fields keep their last values while nobody
  // drives.
  StateBody = J::sample("bodycontroll");
  StateLBow = J::sample("LBowRotation");
  StateArm = J::sample("ArmEx");
  if (body) J::step(body->transform(), J::Y, minBody, maxBody, speedY, StateBody, angle);
  if (lBow) J::step(lBow->transform(), J::X, minLBow, maxLBow, speedX, StateLBow, angle);
  // The sections run in sequence and each branch may touch both, so neither moves unless both are
  // set.
  if (!arm2 || !arm3) return;
  Transform& a2 = arm2->transform();
  Transform& a3 = arm3->transform();
  // Extending raises local Z. With maxArmEx 0 and minArmEx 2, arm3 takes about 200 steps of 0.01
  // to run out, and only then does arm2 start.
  if (StateArm == -1) {
    if (a3.localPosition().z < minArmEx)
      a3.setLocalPosition(a3.localPosition() + armspeed);
    else if (a2.localPosition().z < minArmEx)
      a2.setLocalPosition(a2.localPosition() + armspeed);
  } else if (StateArm == 1) {
    // Retracting is the exact reverse, arm2 before arm3, so the section that came out last goes in
    // first.
    if (a2.localPosition().z > maxArmEx)
      a2.setLocalPosition(a2.localPosition() - armspeed);
    else if (a3.localPosition().z > maxArmEx)
      a3.setLocalPosition(a3.localPosition() - armspeed);
  }
}

}  // namespace od
