#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The gantry crane of the shipyard: the gantry travels along the camera's forward, the trolley
// along the camera's right (each direction carried through that part's own orientation and
// scale), and the rope's local scale grows along `rope_direction`, all from analogue axes at
// `speed` per second, every component clamped to its box.
class ShipBuildingCrane final : public Component {
  OD_COMPONENT(ShipBuildingCrane)
 public:
  Ref<GameObject> body1;  // the gantry
  Ref<GameObject> body2;  // the trolley
  Ref<GameObject> rope;   // its local scale is its length
  Ref<GameObject> cam;    // its forward and right give the directions
  Ref<GameObject> followpoint, follower;
  glm::vec3 body1_min{0.f}, body1_max{0.f};
  glm::vec3 body2_min{0.f}, body2_max{0.f};
  glm::vec3 rope_min{0.f}, rope_max{0.f};
  glm::vec3 direction{0.f};       // the last travel direction worked out
  glm::vec3 rope_direction{0.f};  // how the rope scale changes
  float speed = 0.f;              // per second
  float body1_input = 0.f, body2_input = 0.f, rope_input = 0.f;
  std::string body1_axis, body2_axis, rope_axis;

  void reflect(Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace od
