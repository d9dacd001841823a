#include "game/world/LookAt.h"

namespace od {

void LookAt::Update() {
  if (GameObject* t = target.get()) transform().LookAt(t->transform());
}

}  // namespace od
