#include "game/machines/RoadRoller.h"

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace od {

void RoadRoller::reflect(Reflector& r) {
  r.field("wheel", wheel);
  r.field("roller", roller);
  r.field("other", other);
}

void RoadRoller::fixedUpdate() {
  if (!roller || !other) return;
  Transform& frame = roller->transform();
  Transform& heading = other->transform();
  frame.setRotation(Math::slerp(frame.rotation(), heading.rotation(), Env::time().deltaTime()));
  if (!wheel) return;
  glm::quat q(heading.rotation().w, 0.f, wheel->transform().rotation().y, 0.f);
  // The raw (w, 0, y, 0) is not of unit length; a rotation is, so it is scaled to one.
  const float len = glm::length(q);
  if (len > 1e-6f) heading.setRotation(q / len);
}

}  // namespace od
