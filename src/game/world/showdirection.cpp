#include "game/world/showdirection.h"

namespace od {

void showdirection::Update() {
  if (GameObject* goal = GameObject::FindWithTag("newTarget"))
    transform().LookAt(goal->transform());
}

}  // namespace od
