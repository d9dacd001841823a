/*
 * Switches a soldier's animation as Player colliders enter and leave; without a soldier or an
 * Animator on it, nothing happens.
 */
#include "game/world/salutescript.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

namespace od {

void salutescript::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) play("mixamo_com");
}

void salutescript::onTriggerExit(Collider& other) {
  if (other.compareTag("Player")) play("IdleStand");
}

void salutescript::play(const char* state) {
  if (!soldier) return;
  if (auto* anim = soldier->getComponent<Animator>()) anim->play(state);
}

}  // namespace od
