#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace od {

// A light shining along its object's forward (+z) axis. Headless it is data; the window back
// end lights the scene with the first running directional light and casts its shadows.
class Light final : public Component {
  OD_COMPONENT(Light)
 public:
  static constexpr const char* kDirectional = "directional";
  static constexpr const char* kPoint = "point";
  static constexpr const char* kSpot = "spot";

  glm::vec4 color{1.f, 0.96f, 0.84f, 1.f};  // RGBA 0..1
  float intensity = 1.f;                    // multiplier, 0..8
  std::string type = kDirectional;          // "directional", "point" or "spot"
  bool shadows = true;                      // casts shadows (directional lights only)

  // The first running directional light of the active scene, or nullptr.
  static Light* sun();

  // An unknown type or an intensity no shader can use is reported once and replaced.
  void awake() override;
  // Running ones are listed in RenderList.
  void onEnable() override;
  void onDisable() override;
  ~Light() override;
  void reflect(Reflector& r) override {
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("type", type);
    r.field("shadows", shadows);
  }

 private:
  friend class RenderList;
  std::uint64_t listOrder_ = RenderList::nextOrder();
};

}  // namespace od
