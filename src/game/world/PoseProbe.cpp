/*
 * Stores the local pose at wake-up as a reference and measures the current pose against it in
 * lateUpdate(), publishing rounded differences.
 */
#include "game/world/PoseProbe.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"

namespace od {

void PoseProbe::awake() {
  restRotation_ = transform().localRotation();
  restPosition_ = transform().localPosition();
  restStamp_ = transform().changeStamp();
}

void PoseProbe::lateUpdate() {
  const Animator* anim = getComponent<Animator>();
  state = anim ? anim->currentStateName() : std::string();
  const glm::quat now = transform().localRotation();
  turned = static_cast<int>(std::lround(Math::angle(restRotation_, now)));
  shifted = static_cast<int>(
      std::lround(glm::distance(restPosition_, transform().localPosition()) * 100.f));
  // Once true this stays true, even if the object returns to its rest pose.
  moved = moved || transform().changeStamp() != restStamp_;
}

}  // namespace od
