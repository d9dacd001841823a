#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace od {

// A horizontal slider from minValue (left end of its rect) to maxValue (right end). Pressing
// and dragging the pointer over it sets the value from the pointer's x. Every change of the
// value, from code or from the pointer, is clamped to the range (and rounded with wholeNumbers)
// and raises onValueChanged once when the value really changed. Listeners read value().
// The optional fillRect and handleRect follow the value (fill from the left, handle at it).
class Slider final : public Component {
  OD_COMPONENT(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  // Takes the keyboard and controller focus; focused, left and right step its value.
  bool navigable = true;
  Event onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  void value(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // The value as a fraction of the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;
  void normalizedValue(float t);
  // Moves the value by `steps` keyboard steps of a tenth of the range each (at least 1 with
  // wholeNumbers), as the focused slider does for left and right.
  void step(int steps);

  void reflect(Reflector& r) override;
  void awake() override;

 private:
  void set(float v, bool notify);
  float clampValue(float v) const;
  void updateVisuals();

  float value_ = 0.f;
};

}  // namespace od
