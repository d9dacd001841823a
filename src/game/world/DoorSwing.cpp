/*
 * Starts a leaf's swing state, part-way in when it interrupts the opposite swing, and from a plain
 * play when a condition for that fails.
 */
#include "game/world/DoorSwing.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"

namespace od {

void DoorSwing::play(GameObject* leaf, const std::string& state, const std::string& opposite) {
  if (!leaf) return;
  Animator* anim = leaf->getComponent<Animator>();
  if (!anim) return;
  const float t = anim->normalizedTime();
  if (anim->currentStateName() == opposite && !anim->isInTransition() && t > 0.f && t < 1.f) {
    if (const AnimatorController* c = anim->controllerAsset()) {
      const AnimatorController::State* to = c->state(state);
      const AnimatorController::State* from = c->state(opposite);
      if (to && from && !to->loop && !from->loop && to->length == from->length) {
        // A swing cut short at 0.3 has only 0.3 to travel back, so the mirrored one starts at 0.7.
        anim->play(state, 1.f - t);
        return;
      }
    }
  }
  anim->play(state);
}

}  // namespace od
