/*
 * Computes the easing curves and converts between Ease values and their names. evaluate() works
 * from the progress alone and keeps no state; name() and fromName() share one table indexed by the
 * enum's value.
 */
#include "platform/anim/Easing.h"

#include <array>
#include <cmath>

#include "platform/core/Math.h"

namespace od {

namespace {
// The classic overshoot constant: about 10 % past the end for OutBack.
constexpr float kBack = 1.70158f;
// About 2.595.
constexpr float kBackInOut = kBack * 1.525f;

// Must keep the order of the Ease enumerators, as both conversions go by position.
constexpr std::array<const char*, 13> kNames = {
    "Linear", "InQuad",  "OutQuad",   "InOutQuad", "InCubic", "OutCubic",  "InOutCubic",
    "InSine", "OutSine", "InOutSine", "InBack",    "OutBack", "InOutBack",
};
}  // namespace

float Easing::evaluate(Ease ease, float t) {
  t = Math::clamp01(t);
  // Exact ends, whatever rounding the curves do in between: a finished tween lands on its target.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      // Both halves reach 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 1.f - t;
      return 1.f - 4.f * u * u * u;
    }
    case Ease::InSine:
      return 1.f - std::cos(t * Math::Pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Math::Pi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.f - std::cos(t * Math::Pi));
    case Ease::InBack:
      // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088: the dip below the start.
      return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.f;
      // InBack mirrored: t = 0.5 gives about 1.088.
      return 1.f + u * u * ((kBack + 1.f) * u + kBack);
    }
    case Ease::InOutBack: {
      const float s = kBackInOut;
      if (t < 0.5f) {
        const float u = 2.f * t;
        return 0.5f * u * u * ((s + 1.f) * u - s);
      }
      // u runs from -1 to 0 over the second half; at -1 the result is 0.5, meeting the first half.
      const float u = 2.f * t - 2.f;
      return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
  }
  // Reached only by a value outside the enumerators.
  return t;
}

const char* Easing::name(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "?";
}

std::optional<Ease> Easing::fromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace od
