#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rope.h"

namespace od {

// Draws the rope on its object as one continuous line: a thin cylinder along each link, pivot to
// pivot, and along the start link down to where the top free link comes out of it.
class RopeView final : public Component {
  OD_COMPONENT(RopeView)
 public:
  glm::vec4 color{0.12f, 0.12f, 0.13f, 1.f};  // RGBA 0..1
  float thickness = 0.06f;                    // m across

  void reflect(Reflector& r) override {
    r.field("color", color);
    r.field("thickness", thickness);
  }
  void lateUpdate() override;

 private:
  void dress();

  std::uint64_t seen_ = 0;
  Ref<GameObject> startStrand_;
};

}  // namespace od
