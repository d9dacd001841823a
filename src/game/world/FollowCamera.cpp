/*
 * Places the camera late in the frame, choosing by Switch between trailing and a fixed viewpoint.
 * Trailing smooths the yaw, takes the backward direction from the new rotation and lets a raycast
 * shorten the distance. A viewpoint snaps the position and eases only the rotation. CameraSwitch()
 * just advances the index, so the change shows at the next lateUpdate().
 */
#include "game/world/FollowCamera.h"

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace od {

namespace {

// Normalised linear interpolation along the shorter arc, factor clamped to 0..1.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
  t = Math::clamp01(t);
  // b and -b are the same rotation; without the flip the blend would go the long way round.
  if (glm::dot(a, b) < 0.f) b = -b;
  const glm::quat q = a * (1.f - t) + b * t;
  const float len = glm::length(q);
  return len > 0.f ? q / len : b;
}

}  // namespace

void FollowCamera::reflect(Reflector& r) {
  r.field("target", target);
  r.field("smooth", smooth);
  r.field("distance", distance);
  r.field("height", height);
  r.field("Angle", Angle);
  r.field("cameraSwitchView", cameraSwitchView);
  r.field("lineOfSightMask", lineOfSightMask);
  r.method("CameraSwitch", this, &FollowCamera::CameraSwitch);
}

void FollowCamera::CameraSwitch() {
  ++Switch;
  // With two viewpoints the index runs 0, 1, 2 and then 3 wraps to 0; with none it stays at 0.
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void FollowCamera::lateUpdate() {
  // After every frame update, so the view sees where the vehicle got to this frame.
  if (Switch != 0)
    holdViewpoint();
  else
    trail();
}

void FollowCamera::holdViewpoint() {
  // The viewpoint list may have shrunk since the switch; an out-of-range view reads as missing.
  const std::size_t index = static_cast<std::size_t>(Switch - 1);
  if (index >= cameraSwitchView.size()) return;
  GameObject* point = cameraSwitchView[index];
  if (!point) return;
  const float t = Env::time().deltaTime() * 5.f;
  transform().setPosition(point->transform().position());
  transform().setRotation(Nlerp(transform().rotation(), point->transform().rotation(), t));
}

void FollowCamera::trail() {
  GameObject* followed = target.get();
  if (!followed) return;
  const Transform& t = followed->transform();
  // yVelocity is a member because the smoothing needs its rate from the previous frame.
  const float yaw = Math::smoothDampAngle(transform().eulerAngles().y, t.eulerAngles().y, yVelocity,
                                          smooth, Env::time().deltaTime());
  transform().setEulerAngles({Angle, yaw, 0.f});
  // Needs the rotation set just above: with Angle at 20 this points behind and upwards, which
  // lifts the camera over the pivot.
  const glm::vec3 back = transform().rotation() * glm::vec3(0.f, 0.f, -1.f);
  const glm::vec3 pivot = t.position() + glm::vec3(0.f, height, 0.f);
  const float d = AdjustLineOfSight(pivot, back);
  transform().setPosition(pivot + back * d);
}

float FollowCamera::AdjustLineOfSight(const glm::vec3& pivot, const glm::vec3& direction) const {
  RaycastHit hit;
  if (Physics::raycast(pivot, direction, distance, hit, lineOfSightMask)) return hit.distance;
  return distance;
}

}  // namespace od
