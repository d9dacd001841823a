#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace od {

class Transform;

// The rule every machine joint turns by, once per physics step: a command of exactly -1 or +1
// steps the joint's local Euler angles by a fixed vector, as long as the measured angle (one
// Euler component, in (-180, 180]) is still inside its limit in that direction. The test comes
// before the step, so a joint may end up past its limit by less than one step, and from there it
// only moves back. The step is not scaled by time: the rate follows the physics step rate.
// Nothing here allocates.
class LimitedJointStep {
 public:
  enum Axis : int { X = 0, Y = 1, Z = 2 };
  enum class Result {
    Idle,     // the command was neither -1 nor +1
    Moved,    // the joint took its step
    Blocked,  // at or past the limit in the commanded direction: nothing moved
  };

  // An axis value truncated toward zero: only a full deflection (-1 or +1) commands anything.
  // Values that are not finite read as 0.
  static int truncate(float value);
  // The named virtual axis of the on-screen controls, truncated toward zero.
  static int sample(std::string_view axis);
  // A Euler angle as read back (0 up to 360) into (-180, 180]: above 180, 360 is taken off.
  static float normalize(float degrees);

  // One step of `joint` for `state`: -1 subtracts `step` from its local Euler angles while
  // `min` < angle, +1 adds it while angle < `max` (both strict). The measured angle is written to
  // `angle` whenever the state is -1 or +1. All three components of `step` are applied; only
  // `component` is tested.
  static Result step(Transform& joint, Axis component, float min, float max, const glm::vec3& step,
                     int state, float& angle);
  // The same on a copy of the angles that the caller keeps and writes to its joint itself.
  static Result step(glm::vec3& euler, Axis component, float min, float max, const glm::vec3& step,
                     int state, float& angle);
};

}  // namespace od
