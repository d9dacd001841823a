/*
 * Filters entries by tag and leaves the game over to a coroutine, so the trigger call itself
 * returns at once.
 */
#include "game/detectors/WaterDetector.h"

#include "game/detectors/DetectorKit.h"
#include "platform/physics/Collider.h"

namespace od {

void WaterDetector::onTriggerEnter(Collider& other) {
  const GameObject& body = other.gameObject();
  for (const char* tag : {"Player", "Moblie Crane", "Loader", "Truck"})
    if (body.compareTag(tag)) {
      startCoroutine(MekeGameOver());
      // One matching tag is enough, and one entry starts one wait.
      return;
    }
}

Routine WaterDetector::MekeGameOver() {
  co_await WaitForSeconds{2.f};
  DetectorKit::gameOver();
}

}  // namespace od
