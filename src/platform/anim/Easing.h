#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace od {

// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to how far along
// its value is. "In" curves start slow, "Out" curves end slow, "InOut" do both; the Back curves
// overshoot a little (In: backs off below 0 first; Out: passes 1 and settles back).
enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

class Easing {
 public:
  // What a tween uses unless told otherwise: it decelerates into place, so a load snapped onto
  // its slot or a jaw closing lands softly.
  static constexpr Ease kDefault = Ease::OutQuad;

  // The curve at progress t. t is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
  static float evaluate(Ease ease, float t);
  // "Linear", "InQuad", ... as the enum spells them; fromName is their inverse.
  static const char* name(Ease ease);
  static std::optional<Ease> fromName(std::string_view name);
};

}  // namespace od
