#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace od {

// The vehicle camera: trails `target` at a fixed pitch and a smoothed yaw, comes closer when
// something on `lineOfSightMask` blocks the view, and can cycle through fixed viewpoints.
class FollowCamera final : public Component {
  OD_COMPONENT(FollowCamera)
 public:
  Ref<GameObject> target;  // its position and yaw are trailed
  float smooth = 0.3f;     // yaw smoothing time, seconds
  float distance = 5.f;    // unobstructed distance behind the pivot
  float height = 1.f;      // pivot height above the target's origin
  float Angle = 20.f;      // fixed pitch, degrees, positive looks down
  RefList<GameObject> cameraSwitchView;
  int lineOfSightMask = 0;  // layers that shorten the distance; none by default

  void reflect(Reflector& r) override;
  void lateUpdate() override;

  // Next view: trailing (0), then each fixed viewpoint in order, then trailing again.
  void CameraSwitch();
  // How far behind `pivot` along `direction` the camera can sit: the distance to the first
  // shape on `lineOfSightMask` within `distance`, or `distance` when the view is clear.
  float AdjustLineOfSight(const glm::vec3& pivot, const glm::vec3& direction) const;

  int view() const { return Switch; }

 private:
  void trail();
  void holdViewpoint();

  float yVelocity = 0.f;
  [[maybe_unused]] float xVelocity = 0.f;  // the pitch is fixed, never smoothed
  int Switch = 0;
  [[maybe_unused]] Ref<Rigidbody> rb;
  [[maybe_unused]] float Speed = 0.f;
};

}  // namespace od
