#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace od {

float Slider::clampValue(float v) const {
  // A range authored the wrong way round still clamps to the span between its ends.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  if (!std::isfinite(v)) {
    Log::write("Slider " + gameObject().path() + ": ignored a value that is not a number");
    return;
  }
  v = clampValue(v);
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke();
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  if (span == 0.f || !std::isfinite(span)) return 0.f;
  return std::clamp((value_ - minValue) / span, 0.f, 1.f);
}

void Slider::normalizedValue(float t) {
  if (!std::isfinite(t)) t = 0.f;
  t = std::clamp(t, 0.f, 1.f);
  value(minValue + (maxValue - minValue) * t);
}

void Slider::step(int steps) {
  float size = std::fabs(maxValue - minValue) / 10.f;
  if (wholeNumbers) size = std::max(1.f, std::ceil(size));
  // Left is towards minValue, whichever way round the range was authored.
  const float towardsMax = maxValue >= minValue ? 1.f : -1.f;
  value(value_ + static_cast<float>(steps) * size * towardsMax);
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0.f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::awake() {
  // The scene file sets the value as written; bring it into range once, quietly.
  value_ = std::isfinite(value_) ? clampValue(value_) : clampValue(minValue);
  updateVisuals();
}

void Slider::reflect(Reflector& r) {
  r.field("value", value_);
  r.field("minValue", minValue);
  r.field("maxValue", maxValue);
  r.field("wholeNumbers", wholeNumbers);
  r.field("interactable", interactable);
  r.field("navigable", navigable);
  r.field("onValueChanged", onValueChanged);
  r.field("fillRect", fillRect);
  r.field("handleRect", handleRect);
}

}  // namespace od
