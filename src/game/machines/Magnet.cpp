#include "game/machines/Magnet.h"

#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

void Magnet::start() {
  trans = &gameObject();
  rb = getComponent<Rigidbody>();
}

void Magnet::update() {
  if (!magnet || !rb || !trans) return;
  const glm::vec3 offset = magnet->transform().position() - trans->transform().position();
  if (glm::length(offset) < distance)
    rb->addForce(offset * forceFactor * Env::time().smoothDeltaTime());
}

}  // namespace od
