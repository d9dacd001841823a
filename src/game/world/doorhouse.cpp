/*
 * Swings two doors from trigger events of Player colliders. There is no count of occupants: with
 * two such bodies inside, the first to leave closes the doors.
 */
#include "game/world/doorhouse.h"

#include "game/world/DoorSwing.h"
#include "platform/physics/Collider.h"

namespace od {

void doorhouse::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) swing(true);
}

void doorhouse::onTriggerExit(Collider& other) {
  if (other.compareTag("Player")) swing(false);
}

void doorhouse::swing(bool open) {
  DoorSwing::play(door1.get(), open ? "houseopen1" : "houseclose1",
                  open ? "houseclose1" : "houseopen1");
  DoorSwing::play(door2.get(), open ? "houseopen2" : "houseclose2",
                  open ? "houseclose2" : "houseopen2");
}

}  // namespace od
