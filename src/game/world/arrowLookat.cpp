#include "game/world/arrowLookat.h"

namespace od {

arrowLookat* arrowLookat::instance = nullptr;

void arrowLookat::Awake() {
  instance = this;
}

void arrowLookat::Update() {
  if (GameObject* t = target.get()) transform().LookAt(t->transform());
}

void arrowLookat::OnDestroy() {
  // Nobody may reach a destroyed arrow through the published pointer.
  if (instance == this) instance = nullptr;
}

}  // namespace od
