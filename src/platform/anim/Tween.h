#pragma once
#include <cstdint>
#include <functional>

#include "platform/anim/Easing.h"

namespace od {

class Object;
class TweenService;

// How a tween with more than one play repeats: Restart jumps back to the start value and plays
// again; Yoyo plays back and forth, every second play running backwards (curve mirrored).
enum class LoopType : std::uint8_t { Restart, Yoyo };

// A handle on one running tween, returned by every TweenService starter. It is a small value:
// copy it, keep it, or drop it (the tween runs on without it). Once the tween has ended (done,
// stopped, taken over, or its object destroyed) the handle is stale: isActive() is false and
// every setter does nothing, even after the service has reused the slot for a newer tween.
//
// The setters configure the tween; call them right after starting it, before the next frame
// (the service's next step), as in
//   Env::tweens().rotateLocal(arm, {-17.57f, 0, 0}, 1.f).setEase(Ease::Linear).onComplete(f);
// A handle must not outlive the service that made it (the engine's outlives every scene).
class Tween {
 public:
  Tween() = default;

  // Seconds to wait before it starts moving, in the tween's clock. The start value is read
  // when the wait ends, so a delayed tween continues from wherever the object is then.
  Tween& setDelay(float seconds);
  // Defaults to Easing::kDefault.
  Tween& setEase(Ease ease);
  // How many times it plays (default 1); a negative count plays without end. The delay comes
  // once, before the first play; the completion callback after the last.
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  // Runs on real time instead of game time, so it moves while the time scale is 0.
  Tween& setUnscaledTime(bool unscaled = true);
  // Called once, on the main thread, when the tween finishes its last play (or is stopped with
  // completion). Never called for a tween that is stopped, taken over or whose object (or link)
  // is destroyed. The callback may start and stop tweens, the same object's included.
  Tween& onComplete(std::function<void()> callback);
  // Also ends the tween, silently, when `owner` is destroyed: link it to the component whose
  // callback would otherwise run after its owner is gone.
  Tween& setLink(const Object& owner);

  bool isActive() const;
  // Ends it now. With `complete` the object jumps to where the tween ends and the callback runs
  // (an endless loop ends at the end of the play it is in).
  void stop(bool complete = false);

 private:
  friend class TweenService;
  Tween(TweenService* service, std::uint32_t index, std::uint32_t generation)
      : service_(service), index_(index), generation_(generation) {}

  TweenService* service_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace od
