#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace od {

// Sits on the camera inside a follow rig and pulls it in along its offset from the pivot (its
// parent) when something lies between the pivot and the camera's unobstructed place.
class CameraCollision final : public Component {
  OD_COMPONENT(CameraCollision)
 public:
  float minDistance = 1.f;  // nearest distance from the pivot
  float maxDistance = 4.f;  // unobstructed distance from the pivot
  float smooth = 10.f;      // rate of the dolly movement, per second
  glm::vec3 dollyDirAdjusted{0.f};
  float distance = 0.f;         // current wanted distance
  float CollisionValue = 0.2f;  // pull-in factor on the distance of an obstruction

  void reflect(Reflector& r) override;
  void awake() override;
  void update() override;

  glm::vec3 direction() const { return dollyDir; }

 private:
  glm::vec3 dollyDir{0.f};  // unit direction of the camera's offset from the pivot
};

}  // namespace od
