/*
 * Steps stored angle copies and writes a copy to its transform only after a Moved result. start()
 * must fill the copies before the first physics step, or the joints would jump to angles counted
 * from zero. The arm is tried first, since its result decides whether the drill pitches. The swing
 * follows and can happen in the same step.
 */
#include "game/machines/Driller.h"

#include "game/machines/LimitedJointStep.h"

namespace od {

void Driller::reflect(Reflector& r) {
  r.field("arm", arm);
  r.field("drill", drill);
  r.field("arm_min_limit", arm_min_limit);
  r.field("arm_max_limit", arm_max_limit);
  r.field("drill_min_limit", drill_min_limit);
  r.field("drill_max_limit", drill_max_limit);
  r.field("movement_speed", movement_speed);
  r.field("drill_hor", drill_hor);
  r.field("drill_ver", drill_ver);
  r.field("arm_ver", arm_ver);
  r.field("drill_input_hor", drill_input_hor);
  r.field("arm_input", arm_input);
  r.field("canControll", canControll);
}

void Driller::start() {
  if (arm) arm_rot = arm->transform().localEulerAngles();
  if (drill) drill_rot = drill->transform().localEulerAngles();
}

void Driller::fixedUpdate() {
  using J = LimitedJointStep;
  // While control is off the two input fields keep their last samples.
  if (!canControll) return;
  arm_input = J::sample(arm_ver);
  drill_input_hor = J::sample(drill_hor);

  const glm::vec3 pitch{movement_speed, 0.f, 0.f};
  const glm::vec3 swing{0.f, movement_speed, 0.f};
  // Reversed sense on the arm: its +1 is the joint step's -1.
  const J::Result armStep =
      J::step(arm_rot, J::X, arm_min_limit, arm_max_limit, pitch, -arm_input, arm_angle);
  if (armStep == J::Result::Moved && arm) arm->transform().setLocalEulerAngles(arm_rot);
  // With movement_speed 2, arm_input 1 and the arm at arm_min_limit, the arm is Blocked and
  // drill_rot.x loses 2 instead, if the drill is still above its own lower limit.
  if (armStep == J::Result::Blocked &&
      J::step(drill_rot, J::X, drill_min_limit, drill_max_limit, pitch, -arm_input, drill_angle) ==
          J::Result::Moved &&
      drill)
    drill->transform().setLocalEulerAngles(drill_rot);

  // The swing tests Y but writes all three angles, so it carries along any pitch made just above.
  if (J::step(drill_rot, J::Y, drill_min_limit, drill_max_limit, swing, drill_input_hor,
              drill_angle) == J::Result::Moved &&
      drill)
    drill->transform().setLocalEulerAngles(drill_rot);
}

}  // namespace od
