/*
 * Turns each tagged entry straight into a game over, with no delay and no state kept.
 */
#include "game/detectors/PhattayDetector.h"

#include "game/detectors/DetectorKit.h"
#include "platform/physics/Collider.h"

namespace od {

void PhattayDetector::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Phattay")) DetectorKit::gameOver();
}

}  // namespace od
