/*
 * Turns the object by rate times frame time, whatever the frame rate.
 */
#include "game/machines/ObjectRotator.h"

#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

void ObjectRotator::update() {
  transform().rotate({0, 0, 1}, RotationSpeedY * Env::time().deltaTime());
}

}  // namespace od
