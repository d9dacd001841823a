/*
 * Turns the object by turnSpeed * direction degrees per update, applying X, then Y, then Z.
 */
#include "game/machines/WheelMover.h"

namespace od {

void WheelMover::update() {
  const float degrees = turnSpeed * direction;
  if (X) transform().rotate({1, 0, 0}, degrees);
  if (Y) transform().rotate({0, 1, 0}, degrees);
  if (Z) transform().rotate({0, 0, 1}, degrees);
}

}  // namespace od
