#include "game/world/ClockAnimator.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/services/OperatingSystem.h"

namespace od {

namespace {
void Turn(const Ref<GameObject>& hand, double degrees) {
  // Whole turns dropped in double first: a second hand's angle runs to half a million degrees
  // by the evening, which a float would round to a visible step.
  if (hand) hand->transform().setLocalEulerAngles({0.f, 0.f, float(std::fmod(degrees, 360.0))});
}
}  // namespace

void ClockAnimator::update() {
  const OperatingSystem& os = Env::os();
  if (analog) {
    const double s = os.localSecondsOfDay();
    Turn(hours, s / 3600.0 * 30.0);
    Turn(minutes, s / 60.0 * 6.0);
    Turn(seconds, s * 6.0);
  } else {
    const std::tm t = os.localTime();
    Turn(hours, t.tm_hour * 30.0);
    Turn(minutes, t.tm_min * 6.0);
    Turn(seconds, t.tm_sec * 6.0);
  }
}

}  // namespace od
