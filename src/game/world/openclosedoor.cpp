#include "game/world/openclosedoor.h"

#include "game/flow/RunTimeInst.h"
#include "platform/anim/Animator.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/Collider.h"

namespace od {

void openclosedoor::onTriggerEnter(Collider& other) {
  if (!other.compareTag("prisner")) return;
  if (RunTimeInst* inst = runtime ? runtime->getComponent<RunTimeInst>() : nullptr)
    inst->ShowInst(kInstruction, kInstructionSeconds);
  // The prisoner is whoever walked in: his mover and animator sit on the tagged object or
  // above it.
  if (auto* mover = other.gameObject().getComponentInParent<PathFollower>()) mover->stopMoving();
  if (btndooropen) btndooropen->setActive(true);
  if (auto* anim = other.gameObject().getComponentInParent<Animator>()) anim->setEnabled(false);
  if (GameObject* escort = officer.get()) {
    if (auto* mover = escort->getComponent<PathFollower>()) mover->stopMoving();
    if (auto* anim = escort->getComponent<Animator>()) anim->play("IdleStand");
  }
  gameObject().setActive(false);
}

}  // namespace od
