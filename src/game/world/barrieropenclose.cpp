/*
 * Maps a tagged body's entry and exit to one swing() call, which hands DoorSwing the wanted name
 * first and its opposite second.
 */
#include "game/world/barrieropenclose.h"

#include "game/world/DoorSwing.h"
#include "platform/physics/Collider.h"

namespace od {

void barrieropenclose::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) swing(true);
}

void barrieropenclose::onTriggerExit(Collider& other) {
  if (other.compareTag("Player")) swing(false);
}

void barrieropenclose::swing(bool open) {
  DoorSwing::play(soldier.get(), open ? "open" : "close", open ? "close" : "open");
}

}  // namespace od
