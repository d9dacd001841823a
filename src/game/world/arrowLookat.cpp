#include "game/world/arrowLookat.h"

namespace od {

arrowLookat* arrowLookat::instance = nullptr;

void arrowLookat::awake() {
  instance = this;
}

void arrowLookat::update() {
  if (GameObject* t = target.get()) transform().lookAt(t->transform());
}

void arrowLookat::onDestroy() {
  // Nobody may reach a destroyed arrow through the published pointer.
  if (instance == this) instance = nullptr;
}

}  // namespace od
