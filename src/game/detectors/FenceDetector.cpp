/*
 * Fits a fence panel into its slot and, on the last of two slots, plays the end of the level.
 * onTriggerEnter frees the panel and starts the tweens, whose end launches MekMyChild. That
 * coroutine reveals the panel's parts, then either marks the partner slot as last and stops, or
 * goes on to the closing scene.
 */
#include "game/detectors/FenceDetector.h"

#include "game/detectors/DetectorKit.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"

namespace od {

void FenceDetector::reflect(Reflector& r) {
  r.field("islast", islast);
  r.field("otherDetector", otherDetector);
  r.field("LAstCutScene", LAstCutScene);
  r.field("Crane", Crane);
  r.field("CraneCam", CraneCam);
  r.field("Controls", Controls);
  r.field("RuntimeInst", RuntimeInst);
}

void FenceDetector::onTriggerEnter(Collider& other) {
  GameObject& panel = other.gameObject();
  if (!panel.compareTag("Connect")) return;
  // Closes the slot at the first panel, so that another one cannot enter it.
  DetectorKit::enableBoxVolume(&gameObject(), false);
  DetectorKit::removeJointAndBody(panel);
  panel.tag = "Untagged";
  DetectorKit::showRenderer(&gameObject(), false);
  panel.transform().setParent(transform().parent(), true);
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(panel.transform(), {0.f, 0.f, 0.f}, 1.f);
  Ref<FenceDetector> self(this);
  Ref<GameObject> placed(&panel);
  // Both references are checked or passed through null-tolerant calls, as slot or panel may be
  // gone when the tween ends.
  tweens.rotateLocal(panel.transform(), {0.f, 0.f, 0.f}, 1.f).onComplete([self, placed] {
    if (self) self->startCoroutine(self->MekMyChild(placed));
  });
}

Routine FenceDetector::MekMyChild(Ref<GameObject> panel) {
  DetectorKit::showChild(panel.get(), 0, true);
  co_await WaitForSeconds{0.5f};
  DetectorKit::showChild(panel.get(), 1, true);
  co_await WaitForSeconds{0.5f};
  DetectorKit::showChild(panel.get(), 2, true);
  if (!islast) {
    if (otherDetector)
      if (auto* partner = otherDetector->getComponent<FenceDetector>()) partner->islast = true;
    co_return;
  }
  co_await WaitForSeconds{3.f};
  DetectorKit::show(Crane, false);
  DetectorKit::show(CraneCam, false);
  DetectorKit::show(Controls, false);
  DetectorKit::show(LAstCutScene, true);
  DetectorKit::showMessage(RuntimeInst, "Well done!! you have complete your job");
  // From contact to level end the last panel takes 23 seconds: 1 for the tween, 1 for the parts, 3
  // of pause and these 18.
  co_await WaitForSeconds{18.f};
  DetectorKit::levelComplete();
}

}  // namespace od
