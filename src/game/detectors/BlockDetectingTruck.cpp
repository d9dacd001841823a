/*
 * Turns the contact between a block and the truck's bed into the next step of a loading chain.
 * onTriggerEnter reparents the block and starts two one-second tweens, then goes on without
 * waiting for them. It either arms the next block at once or starts one of two coroutines, loaderr
 * or CompleteMyLevel, which do their work after a delay.
 */
#include "game/detectors/BlockDetectingTruck.h"

#include "game/detectors/DetectorKit.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"
#include "platform/ui/ScreenFade.h"

namespace od {

namespace {
bool swapsStage(int level) {
  return level == 4 || level == 7;
}
}  // namespace

void BlockDetectingTruck::reflect(Reflector& r) {
  r.field("Px", Px);
  r.field("Py", Py);
  r.field("Pz", Pz);
  r.field("Rx", Rx);
  r.field("Ry", Ry);
  r.field("Rz", Rz);
  r.field("next", next);
  r.field("loaderlevel", loaderlevel);
  r.field("control", control);
  r.field("isLast", isLast);
}

void BlockDetectingTruck::onTriggerEnter(Collider& other) {
  GameObject& bed = other.gameObject();
  if (!bed.compareTag("TruckDetect")) return;
  // The block joins the bed's parent, not the bed, so Px to Rz are measured in that parent's
  // space.
  transform().setParent(bed.transform().parent(), true);
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(transform(), {Px, Py, Pz}, 1.f);
  tweens.rotateLocal(transform(), {Rx, Ry, Rz}, 1.f);
  if (!isLast) {
    DetectorKit::showChild(next.get(), 0, true);
    DetectorKit::enableBoxVolume(next.get(), true);
    return;
  }
  if (swapsStage(DetectorKit::level())) {
    if (ScreenFade* fade = ScreenFade::main()) fade->cover(1.f);
    startCoroutine(loaderr());
    return;
  }
  DetectorKit::showRenderer(&bed, false);
  startCoroutine(CompleteMyLevel());
}

Routine BlockDetectingTruck::loaderr() {
  // Matches the one-second cover started by the caller. The three switches run in the same step as
  // the start of the uncovering, so the swap happens behind a covered screen.
  co_await WaitForSeconds{1.f};
  if (ScreenFade* fade = ScreenFade::main()) fade->uncover(1.f);
  DetectorKit::show(control, false);
  DetectorKit::show(next, true);
  DetectorKit::show(loaderlevel, false);
}

Routine BlockDetectingTruck::CompleteMyLevel() {
  co_await WaitForSeconds{3.f};
  DetectorKit::levelComplete();
}

}  // namespace od
