/*
 * Turns an analog axis into a command of -1, 0 or +1 and applies it to one joint within its
 * limits. The version for a transform reads the angles, lets the version for a plain vector
 * decide, and writes back only after a move. Callers use the returned Result to pass a refused
 * command to another joint.
 */
#include "game/machines/LimitedJointStep.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"

namespace od {

int LimitedJointStep::truncate(float value) {
  // Converting NaN or an infinity to int is undefined, so it is caught before the cast.
  if (!std::isfinite(value)) return 0;
  // Truncation toward zero, kept inside the int range for absurd inputs.
  if (value >= 2.f) return 2;
  // So 0.99 gives 0 and -1.5 gives -1, while 2 and -2 stand for anything larger; step() treats
  // those as Idle.
  if (value <= -2.f) return -2;
  return static_cast<int>(value);
}

int LimitedJointStep::sample(std::string_view axis) {
  return truncate(Env::input().virtualAxis(axis));
}

float LimitedJointStep::normalize(float degrees) {
  // An angle of 350 becomes -10, so it can be compared with limits on both sides of zero.
  return degrees > 180.f ? degrees - 360.f : degrees;
}

LimitedJointStep::Result LimitedJointStep::step(glm::vec3& euler, Axis component, float min,
                                                float max, const glm::vec3& step, int state,
                                                float& angle) {
  if (state != -1 && state != 1) return Result::Idle;
  const float a = normalize(euler[component]);
  angle = a;
  if (state == -1) {
    // Written as a negated test so that a NaN angle or limit counts as Blocked.
    if (!(min < a)) return Result::Blocked;
    euler -= step;
  } else {
    if (!(a < max)) return Result::Blocked;
    // With max 30, step 2 and an angle of 29 this gives 31; the next +1 is Blocked, while -1 still
    // works.
    euler += step;
  }
  return Result::Moved;
}

LimitedJointStep::Result LimitedJointStep::step(Transform& joint, Axis component, float min,
                                                float max, const glm::vec3& step, int state,
                                                float& angle) {
  // Leaves before the angles are read, so an idle joint is not touched and angle keeps its last
  // value.
  if (state != -1 && state != 1) return Result::Idle;
  glm::vec3 euler = joint.localEulerAngles();
  const Result r = LimitedJointStep::step(euler, component, min, max, step, state, angle);
  if (r == Result::Moved) joint.setLocalEulerAngles(euler);
  return r;
}

}  // namespace od
