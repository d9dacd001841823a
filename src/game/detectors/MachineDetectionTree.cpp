/*
 * Hands a log over within one trigger call: cameras and controls are switched, then the log
 * changes parent and slides for a second. The cut button does not wait for the slide.
 */
#include "game/detectors/MachineDetectionTree.h"

#include "game/detectors/DetectorKit.h"
#include "game/machines/LoadPhysics.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"

namespace od {

void MachineDetectionTree::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("tree")) return;
  Transform* log = other.transform().parent();
  DetectorKit::show(Lifter, false);
  DetectorKit::show(LifterCam, false);
  DetectorKit::show(LifterControlls, false);
  DetectorKit::show(AnimCam, true);
  // A log without a parent is a scene slip: the machines are switched, nothing moves.
  if (log) {
    // The targets of both tweens are local to the new parent, so the parent changes first.
    log->setParent(transform().parent(), true);
    LoadPhysics::refreshColliders(log->gameObject());
    TweenService& tweens = Env::tweens();
    tweens.moveLocal(*log, {0.0932f, 0.f, 0.0207f}, 1.f);
    tweens.rotateLocal(*log, {0.f, 0.f, 0.f}, 1.f);
  }
  DetectorKit::show(cutBtn, true);
}

}  // namespace od
