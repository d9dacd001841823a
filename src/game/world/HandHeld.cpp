/*
 * Sets the prop's pose from the carrier's transform, on being enabled and late in each frame;
 * without a carrier it does nothing.
 */
#include "game/world/HandHeld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace od {

void HandHeld::follow() {
  GameObject* by = carrier.get();
  if (!by) return;
  const Transform& hands = by->transform();
  transform().setPositionAndRotation(hands.transformPoint(offset),
                                     hands.rotation() * Math::euler(turn));
}

}  // namespace od
