/*
 * Re-aims the object every frame; an empty target leaves its rotation alone.
 */
#include "game/world/LookAt.h"

namespace od {

void LookAt::update() {
  if (GameObject* t = target.get()) transform().lookAt(t->transform());
}

}  // namespace od
