#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// A whole-second countdown: a tick a second after the scene starts and every second after
// that counts `time` down by one and shows it; a tick at 0 shows 0 and loses the level (again
// on every later tick, which the game controller ignores). Ticks run on game time, so pause
// holds the countdown. A negative `time` counts as 0.
class Timer final : public Component {
  OD_COMPONENT(Timer)
 public:
  int time = 0;  // s left
  Ref<Text> timeTxt;

  // One countdown tick.
  void UpdateTime();

  void start() override;
  void reflect(Reflector& r) override {
    r.field("time", time);
    r.field("timeTxt", timeTxt);
    r.method("UpdateTime", this, &Timer::UpdateTime);
  }
};

}  // namespace od
