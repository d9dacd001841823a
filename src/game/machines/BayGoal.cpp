/*
 * Compares positions every frame until the load is inside, then latches done and rewrites the sign
 * a second and last time.
 */
#include "game/machines/BayGoal.h"

namespace od {

void BayGoal::start() {
  show();
}

void BayGoal::update() {
  if (done || !load) return;
  // Half of size is the reach on each axis: with size 2 the load's position may be up to 1 m off,
  // edge included.
  const glm::vec3 d = glm::abs(load->transform().position() - transform().position());
  if (glm::all(glm::lessThanEqual(d, size * 0.5f))) {
    done = true;
    show();
  }
}

void BayGoal::show() {
  if (text) text->text = done ? task + "  - DONE!" : task;
}

}  // namespace od
