#pragma once
#include <cstdint>

namespace od {

// The engine clock. The engine advances it once a frame; components only read it, except for
// the global time scale. Game time is scaled, unscaled time is not: at scale 0 every game-time
// wait, delayed call and physics step stands still while the UI and input keep going.
class Time {
 public:
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // s, scaled
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }                   // s
  float smoothDeltaTime() const { return smoothDeltaTime_; }                       // s, scaled
  float fixedDeltaTime() const { return fixedDeltaTime_; }                         // s
  double time() const { return time_; }                  // game seconds since the engine began
  double unscaledTime() const { return unscaledTime_; }  // real seconds since the engine began
  double fixedTime() const { return fixedTime_; }        // game seconds of physics simulated
  std::int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  bool inFixedStep() const { return inFixedStep_; }

  void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 1e-4f ? step : 1e-4f; }

  // Engine side: starts a frame that lasted `unscaled` real seconds.
  void beginFrame(float unscaled);
  // Engine side: how many fixed steps are due this frame (consumes the accumulator).
  int takeFixedSteps(int maxSteps);
  void setInFixedStep(bool on) { inFixedStep_ = on; }
  void advanceFixed() { fixedTime_ += fixedDeltaTime_; }

 private:
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float smoothDeltaTime_ = 0.f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace od
