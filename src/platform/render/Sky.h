#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace od {

// The scene's sky: a gradient from the horizon up to the zenith behind everything drawn, the
// ambient light it gives (a hemisphere: the sky's colour from above, the ground's bounce from
// below) and distance fog in the colour of the sky behind, so the far edge of the world fades
// into the horizon instead of ending. Headless it is data; the window back end uses the first
// running one of the active scene, and a scene without one keeps its cameras' flat clear colour,
// a plain grey-blue ambient and no fog.
class Sky final : public Component {
  OD_COMPONENT(Sky)
 public:
  glm::vec4 zenithColor{0.33f, 0.56f, 0.86f, 1.f};  // straight up
  glm::vec4 horizonColor{0.7f, 0.82f, 0.93f, 1.f};  // at and below the horizon; the fog's
  glm::vec4 groundColor{0.4f, 0.4f, 0.33f, 1.f};    // light bounced up from the ground
  float ambientIntensity = 0.75f;                   // multiplier of the hemisphere, 0..4
  bool fog = true;
  float fogStart = 60.f;  // m from the eye: clear up to here...
  float fogEnd = 420.f;   // ...wholly the sky's colour from here (and at the far clip plane)

  // The first running sky of the active scene, or nullptr.
  static Sky* current();

  // The sky's colour looking along `direction` (need not be unit length): the horizon's at and
  // below it, the zenith's straight up, most of the change in the lowest part of the sky.
  glm::vec3 colorToward(const glm::vec3& direction) const;
  // How much of the sky's hue its ambient keeps: the light of a bright day's air is whiter
  // than the sky looks.
  static constexpr float kSkyTint = 0.35f;

  // The ambient light on a surface facing straight up (the sky's mean colour, kSkyTint of its
  // hue), and straight down (the ground's); one facing sideways gets the mean of the two.
  glm::vec3 ambientAbove() const;
  glm::vec3 ambientBelow() const;
  // How much of a surface this far from the eye is fog: 0 up to fogStart, 1 from `end` on.
  float fogAmount(float distance, float end) const;
  float fogAmount(float distance) const { return fogAmount(distance, fogEnd); }

  // Fog distances and an intensity no shader can use are reported once and replaced.
  void awake() override;
  // Running ones are listed in RenderList.
  void onEnable() override;
  void onDisable() override;
  ~Sky() override;
  void reflect(Reflector& r) override {
    r.field("zenithColor", zenithColor);
    r.field("horizonColor", horizonColor);
    r.field("groundColor", groundColor);
    r.field("ambientIntensity", ambientIntensity);
    r.field("fog", fog);
    r.field("fogStart", fogStart);
    r.field("fogEnd", fogEnd);
  }

 private:
  friend class RenderList;
  std::uint64_t listOrder_ = RenderList::nextOrder();
};

}  // namespace od
