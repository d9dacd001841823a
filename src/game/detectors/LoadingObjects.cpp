/*
 * Pairs enter and exit events so that count and marker change together for each matching object.
 */
#include "game/detectors/LoadingObjects.h"

#include "game/detectors/DetectorKit.h"
#include "platform/physics/Collider.h"

namespace od {

void LoadingObjects::onTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (object.name != objectName) return;
  ++no;
  gameobject = &object;
  DetectorKit::showChild(&object, 0, false);
}

void LoadingObjects::onTriggerExit(Collider& other) {
  GameObject& object = other.gameObject();
  if (object.name != objectName) return;
  // `gameobject` is left alone here, so it still names the last arrival.
  --no;
  DetectorKit::showChild(&object, 0, true);
}

}  // namespace od
