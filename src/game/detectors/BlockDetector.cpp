/*
 * Takes a crane's block into this slot and moves the task on. onTriggerEnter frees the block,
 * closes the slot and starts the tweens; the end of the rotation calls placed, which arms the next
 * slot and block or starts CompleteMyLevel. The "Connect" tag drives the chain: a block without it
 * is ignored.
 */
#include "game/detectors/BlockDetector.h"

#include "game/detectors/DetectorKit.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"

namespace od {

void BlockDetector::reflect(Reflector& r) {
  r.field("Animat", Animat);
  r.field("Next", Next);
  r.field("NextBlock", NextBlock);
  r.field("Px", Px);
  r.field("Py", Py);
  r.field("Pz", Pz);
  r.field("Rx", Rx);
  r.field("Ry", Ry);
  r.field("Rz", Rz);
  r.field("isLast", isLast);
}

void BlockDetector::onTriggerEnter(Collider& other) {
  GameObject& block = other.gameObject();
  if (!block.compareTag("Connect")) return;
  DetectorKit::removeJointAndBody(block);
  DetectorKit::showChild(&block, 0, false);
  // Without the tag no slot will take this block again.
  block.tag = "Untagged";
  DetectorKit::showRenderer(&gameObject(), false);
  DetectorKit::enableBoxVolume(&gameObject(), false);
  block.transform().setParent(transform().parent(), true);
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(block.transform(), {Px, Py, Pz}, 1.f);
  // The tween outlives this call by a second, so the callback checks that the slot still exists.
  Ref<BlockDetector> self(this);
  tweens.rotateLocal(block.transform(), {Rx, Ry, Rz}, 1.f).onComplete([self] {
    if (self) self->placed();
  });
}

void BlockDetector::placed() {
  DetectorKit::show(Animat, true);
  if (isLast) {
    startCoroutine(CompleteMyLevel());
    return;
  }
  DetectorKit::show(Next, true);
  if (NextBlock) {
    NextBlock->tag = "Connect";
    DetectorKit::showChild(NextBlock.get(), 0, true);
  }
}

Routine BlockDetector::CompleteMyLevel() {
  co_await WaitForSeconds{3.f};
  DetectorKit::levelComplete();
}

}  // namespace od
