#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace od {

// A view into the scene. Headless it is data; a window back end renders the enabled cameras
// in order of `depth` (lowest first) into their `viewport` (normalised x, y, width, height).
class Camera final : public Component {
  OD_COMPONENT(Camera)
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.f};
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
  float depth = 0.f;

  // The first enabled camera on an active object tagged "MainCamera" in the active scene, or
  // nullptr when there is none.
  static Camera* main();

  // Values no projection can use are reported once and replaced, so drawing never divides by
  // zero or turns the view inside out.
  void awake() override;
  // Running ones are listed in RenderList.
  void onEnable() override;
  void onDisable() override;
  ~Camera() override;
  void reflect(Reflector& r) override {
    r.field("fieldOfView", fieldOfView);
    r.field("nearClipPlane", nearClipPlane);
    r.field("farClipPlane", farClipPlane);
    r.field("clearColor", clearColor);
    r.field("viewport", viewport);
    r.field("depth", depth);
  }

 private:
  friend class RenderList;
  std::uint64_t listOrder_ = RenderList::nextOrder();
};

}  // namespace od
