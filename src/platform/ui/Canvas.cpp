/*
 * Keeps one shared list of enabled canvases, which each canvas joins in onEnable() and leaves in
 * onDisable().
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace od {

namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() {
  return registry();
}

void Canvas::onEnable() {
  registry().push_back(this);
}

// The list holds raw pointers, so a canvas must leave it before it is destroyed.
void Canvas::onDisable() {
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::reflect(Reflector& r) {
  r.field("sortingOrder", sortingOrder);
  r.field("referenceResolution", referenceResolution);
  r.field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace od
