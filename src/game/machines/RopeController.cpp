/*
 * The handlers store flags that update() turns into a winch velocity each frame, positive to wind
 * in. awake() must prepare the rope first.
 */
#include "game/machines/RopeController.h"

namespace od {

void RopeController::reflect(Reflector& r) {
  r.field("minJointCount", minJointCount);
  r.field("maxSpeed", maxSpeed);
  r.field("acceleration", acceleration);
  r.field("dampening", dampening);
  r.method("UpRope", this, &RopeController::UpRope);
  r.method("DownRope", this, &RopeController::DownRope);
}

void RopeController::awake() {
  rope = getComponent<Rope>();
  if (!rope) return;
  if (rope->loop) {
    setEnabled(false);
    return;
  }
  rope->minLinks = minJointCount;
  if (!rope->resizable) {
    // A fixed rope of 10 links gets a limit of 11.
    rope->maxLinks = static_cast<int>(rope->links().size()) + 1;
    rope->resizable = true;
    rope->rebuild();
  }
  // Read after the rebuild, so the flag lands on a link of the current list.
  const auto& links = rope->links();
  if (!links.empty() && links.back()) links.back()->isKinematic = true;
}

void RopeController::update() {
  if (!rope) return;
  rope->winchAcceleration = acceleration;
  rope->winchDamping = dampening;
  rope->winchVelocity = upRope ? maxSpeed : (downRope ? -maxSpeed : 0.f);
}

}  // namespace od
