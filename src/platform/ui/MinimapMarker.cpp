/*
 * Keeps one list of markers for all scenes: enabling appends, disabling removes, so readers must
 * filter by scene.
 */
#include "platform/ui/MinimapMarker.h"

#include <algorithm>

namespace od {

namespace {
std::vector<MinimapMarker*>& registry() {
  static std::vector<MinimapMarker*> markers;
  return markers;
}
}  // namespace

const std::vector<MinimapMarker*>& MinimapMarker::enabledMarkers() {
  return registry();
}

void MinimapMarker::onEnable() {
  registry().push_back(this);
}

void MinimapMarker::onDisable() {
  auto& all = registry();
  // remove keeps the others in enabling order.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace od
