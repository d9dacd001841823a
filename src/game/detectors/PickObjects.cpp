/*
 * Judges each collision by itself and only writes the verdict to the log.
 */
#include "game/detectors/PickObjects.h"

#include "platform/core/Log.h"
#include "platform/physics/Collision.h"

namespace od {

void PickObjects::onCollisionEnter(const Collision& c) {
  // A collision without an object counts as failed.
  const bool loader = c.gameObject && c.gameObject->compareTag("Loader");
  Log::write(loader ? "Mission Done" : "Mission Failed");
}

}  // namespace od
