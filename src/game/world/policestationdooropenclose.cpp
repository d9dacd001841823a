/*
 * Plays opening or closing animations on two doors as Player colliders enter and leave. Both
 * events go through swing, which passes a door the state to play and its opposite, in an order
 * that flips with the direction.
 */
#include "game/world/policestationdooropenclose.h"

#include "game/world/DoorSwing.h"
#include "platform/physics/Collider.h"

namespace od {

void policestationdooropenclose::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) swing(true);
}

void policestationdooropenclose::onTriggerExit(Collider& other) {
  if (other.compareTag("Player")) swing(false);
}

void policestationdooropenclose::swing(bool open) {
  DoorSwing::play(door1.get(), open ? "policstationdoorright" : "policstationdoorrightclose",
                  open ? "policstationdoorrightclose" : "policstationdoorright");
  DoorSwing::play(door2.get(), open ? "policstationdoorleft" : "policstationdoorleftclose",
                  open ? "policstationdoorleftclose" : "policstationdoorleft");
}

}  // namespace od
