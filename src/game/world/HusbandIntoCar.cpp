/*
 * Switches its own object off when a collider tagged "Player" enters the trigger.
 */
#include "game/world/HusbandIntoCar.h"

#include "platform/physics/Collider.h"

namespace od {

void HusbandIntoCar::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) gameObject().setActive(false);
}

}  // namespace od
