#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace od {

// A point of interest on the minimap, at its object's position. The minimap shows it while
// `active` is on and its object is active in the hierarchy; the game clears `active` when the
// place has served its purpose (a checkpoint once used).
class MinimapMarker final : public Component {
  OD_COMPONENT(MinimapMarker)
 public:
  bool active = true;                     // shown on the minimap
  glm::vec4 color{1.f, 0.55f, 0.f, 1.f};  // RGBA 0..1 of its dot
  float size = 12.f;                      // dot diameter, UI pixels

  // Every marker that is enabled on an active object, in the order they were enabled (the
  // active flag is not looked at here).
  static const std::vector<MinimapMarker*>& enabledMarkers();

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("active", active);
    r.field("color", color);
    r.field("size", size);
  }
};

}  // namespace od
