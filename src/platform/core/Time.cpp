#include "platform/core/Time.h"

namespace od {

void Time::beginFrame(float unscaled) {
  if (unscaled < 0.f) unscaled = 0.f;
  unscaledDeltaTime_ = unscaled;
  deltaTime_ = unscaled * timeScale_;
  unscaledTime_ += unscaled;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  // Exponential smoothing that a first frame seeds directly.
  smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
  ++frameCount_;
}

int Time::takeFixedSteps(int maxSteps) {
  int steps = 0;
  // A small tolerance keeps 0.02 s frames from drifting into a missing step by rounding.
  while (accumulator_ + 1e-7 >= fixedDeltaTime_ && steps < maxSteps) {
    accumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // After a long hitch, drop the backlog instead of spiralling.
  if (steps == maxSteps && accumulator_ > fixedDeltaTime_) accumulator_ = 0.0;
  return steps;
}

}  // namespace od
