/*
 * Turns this object towards the tagged goal, looked up afresh each update.
 */
#include "game/world/showdirection.h"

namespace od {

void showdirection::update() {
  if (GameObject* goal = GameObject::findWithTag("newTarget"))
    transform().lookAt(goal->transform());
}

}  // namespace od
