/*
 * Counts stay events towards a cut, then frees the branch by making its body non-kinematic, so
 * physics takes over. The same component serves both spots, with Upper and Lower choosing the
 * branch of code. Finishing the upper spot switches on the lower detector, and finishing the lower
 * one reports the tree to Level1AI.
 */
#include "game/detectors/TreeCuttingDetector.h"

#include "game/detectors/DetectorKit.h"
#include "game/world/Level1AI.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace od {

void TreeCuttingDetector::reflect(Reflector& r) {
  r.field("Upperbranch", Upperbranch);
  r.field("LowerBranch", LowerBranch);
  r.field("particle", particle);
  r.field("LowerDetector", LowerDetector);
  r.field("Main", Main);
  r.field("Upper", Upper);
  r.field("Lower", Lower);
  r.field("upperCount", upperCount);
  r.field("Lowercount", Lowercount);
}

void TreeCuttingDetector::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag("Cutter")) return;
  if (Upper) {
    DetectorKit::showRenderer(&gameObject(), false);
    ++upperCount;
    chips(true);
    // One tool collider needs 100 physics steps; two touching at once need 50, as each sends its
    // own event.
    if (upperCount >= kCutLength) {
      fell(Upperbranch);
      chips(false);
      finishSpot();
      DetectorKit::show(LowerDetector, true);
    }
  }
  if (Lower) {
    DetectorKit::showRenderer(&gameObject(), false);
    ++Lowercount;
    chips(true);
    if (Lowercount >= kCutLength) {
      chips(false);
      // The count stays at 100 or more, so the volume has to go off: each further stay event would
      // pass the test and count the same tree again.
      finishSpot();
      fell(LowerBranch);
      if (LowerBranch)
        Env::tweens().rotateLocal(LowerBranch->transform(), {0.f, 0.f, 17.377f}, 0.f);
      if (Main)
        if (auto* counter = Main->getComponent<Level1AI>()) counter->treeCounter();
    }
  }
}

// The counters keep their values, so a cut broken off at 40 needs 60 more events.
void TreeCuttingDetector::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("Cutter")) return;
  chips(false);
  DetectorKit::showRenderer(&gameObject(), true);
}

void TreeCuttingDetector::chips(bool on) {
  if (!particle) return;
  if (auto* system = particle->getComponent<ParticleSystem>()) system->setEmission(on);
}

void TreeCuttingDetector::fell(const Ref<GameObject>& branch) {
  if (!branch) return;
  if (auto* body = branch->getComponent<Rigidbody>()) body->isKinematic = false;
}

void TreeCuttingDetector::finishSpot() {
  DetectorKit::enableBoxVolume(&gameObject(), false);
}

}  // namespace od
