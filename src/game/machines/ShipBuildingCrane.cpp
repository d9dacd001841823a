/*
 * Drives three crane parts from analogue axes in each fixed step. fixedUpdate reads the inputs
 * first, then moves body1 and body2, scales the rope and places the follower last, so a
 * followpoint riding on a moved part is read at its new place. A missing reference skips just its
 * own block.
 */
#include "game/machines/ShipBuildingCrane.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace od {

namespace {
// Works per component and needs lo <= hi in each; a box left at its zero default pins the part at
// local zero.
glm::vec3 clampBox(const glm::vec3& v, const glm::vec3& lo, const glm::vec3& hi) {
  return glm::clamp(v, lo, hi);
}
float analogue(std::string_view axis) {
  const float v = Env::input().virtualAxis(axis);
  // A NaN added to a position would stay there in later steps, so a non-finite reading counts as
  // no input.
  return std::isfinite(v) ? v : 0.f;
}
}  // namespace

void ShipBuildingCrane::reflect(Reflector& r) {
  r.field("body1", body1);
  r.field("body2", body2);
  r.field("rope", rope);
  r.field("cam", cam);
  r.field("followpoint", followpoint);
  r.field("follower", follower);
  r.field("body1_min", body1_min);
  r.field("body1_max", body1_max);
  r.field("body2_min", body2_min);
  r.field("body2_max", body2_max);
  r.field("rope_min", rope_min);
  r.field("rope_max", rope_max);
  r.field("direction", direction);
  r.field("rope_direction", rope_direction);
  r.field("speed", speed);
  r.field("body1_input", body1_input);
  r.field("body2_input", body2_input);
  r.field("rope_input", rope_input);
  r.field("body1_axis", body1_axis);
  r.field("body2_axis", body2_axis);
  r.field("rope_axis", rope_axis);
}

void ShipBuildingCrane::fixedUpdate() {
  const float dt = Env::time().deltaTime();
  body1_input = analogue(body1_axis);
  body2_input = analogue(body2_axis);
  rope_input = analogue(rope_axis);

  if (body1 && cam) {
    Transform& t = body1->transform();
    direction = t.transformVector(cam->transform().forward());
    // With a direction of length 1, input 0.5, speed 2 and dt 0.02, the part moves 0.5 * 2 * 0.02
    // = 0.02 units.
    t.setLocalPosition(
        clampBox(t.localPosition() + direction * body1_input * speed * dt, body1_min, body1_max));
  }
  // Overwrites the direction body1 left, so after both have moved the field holds body2's.
  if (body2 && cam) {
    Transform& t = body2->transform();
    direction = t.transformVector(cam->transform().right());
    t.setLocalPosition(
        clampBox(t.localPosition() + direction * body2_input * speed * dt, body2_min, body2_max));
  }
  if (rope) {
    Transform& t = rope->transform();
    t.setLocalScale(
        clampBox(t.localScale() + rope_direction * rope_input * speed * dt, rope_min, rope_max));
  }
  if (follower && followpoint)
    follower->transform().setPosition(followpoint->transform().position());
}

}  // namespace od
