/*
 * Turns the entry and exit of a tagged body into opposite swings of two door leaves, both played
 * through DoorSwing.
 */
#include "game/world/bankdooropenclose.h"

#include "game/world/DoorSwing.h"
#include "platform/physics/Collider.h"

namespace od {

void bankdooropenclose::onTriggerEnter(Collider& other) {
  if (other.compareTag("Player")) swing(true);
}

void bankdooropenclose::onTriggerExit(Collider& other) {
  if (other.compareTag("Player")) swing(false);
}

// For each leaf the name for the wanted direction goes first and its opposite second, so the two
// must swap together.
void bankdooropenclose::swing(bool open) {
  DoorSwing::play(door1.get(), open ? "bankdoorright" : "bankdoorrightclose",
                  open ? "bankdoorrightclose" : "bankdoorright");
  DoorSwing::play(door2.get(), open ? "bankdoorleft" : "bankdoorleftclose",
                  open ? "bankdoorleftclose" : "bankdoorleft");
}

}  // namespace od
