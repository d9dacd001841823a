#include "platform/core/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace od {

namespace {
constexpr float kSensitivity = 3.f;  // units per second towards a pressed direction
constexpr float kGravity = 3.f;      // units per second back to rest

struct AxisDef {
  const char* name;
  const char* positive[2];
  const char* negative[2];
};
constexpr AxisDef kAxes[] = {
    {"horizontal", {"d", "right"}, {"a", "left"}},
    {"vertical", {"w", "up"}, {"s", "down"}},
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}
}  // namespace

std::string Input::norm(std::string_view key) {
  return lower(key);
}

void Input::pressKey(std::string_view key) {
  if (!pendingInit_) {
    pending_ = held_;
    pendingInit_ = true;
  }
  pending_.insert(norm(key));
  tapped_.insert(norm(key));
}

void Input::releaseKey(std::string_view key) {
  if (!pendingInit_) {
    pending_ = held_;
    pendingInit_ = true;
  }
  pending_.erase(norm(key));
}

void Input::releaseAll() {
  pending_.clear();
  pendingInit_ = true;
  overrides_.clear();
}

void Input::setAxisOverride(std::string_view axis, float value) {
  std::string a = lower(axis);
  if (!std::isfinite(value)) value = 0.f;
  if (value == 0.f)
    overrides_.erase(a);
  else
    overrides_[a] = std::clamp(value, -1.f, 1.f);
}

bool Input::getKey(std::string_view key) const {
  return held_.count(norm(key)) > 0;
}
bool Input::getKeyDown(std::string_view key) const {
  return down_.count(norm(key)) > 0;
}
bool Input::getKeyUp(std::string_view key) const {
  return up_.count(norm(key)) > 0;
}

float Input::keysValue(const std::string& positive, const std::string& negative) const {
  float v = 0.f;
  if (!positive.empty() && held_.count(positive)) v += 1.f;
  if (!negative.empty() && held_.count(negative)) v -= 1.f;
  return v;
}

float Input::rawFromKeys(std::string_view axis) const {
  for (const AxisDef& def : kAxes) {
    if (axis != def.name) continue;
    bool pos = held_.count(def.positive[0]) || held_.count(def.positive[1]);
    bool neg = held_.count(def.negative[0]) || held_.count(def.negative[1]);
    return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
  }
  return 0.f;
}

float Input::getAxisRaw(std::string_view axis) const {
  std::string a = lower(axis);
  float v = rawFromKeys(a);
  if (auto it = overrides_.find(a); it != overrides_.end()) v += it->second;
  return std::clamp(v, -1.f, 1.f);
}

float Input::getAxis(std::string_view axis) const {
  std::string a = lower(axis);
  float keys = 0.f;
  if (auto it = smoothed_.find(a); it != smoothed_.end()) keys = it->second;
  // A stick moves the axis at once; easing is a keyboard nicety.
  if (auto it = overrides_.find(a); it != overrides_.end())
    return std::clamp(keys + it->second, -1.f, 1.f);
  return keys;
}

void Input::setVirtualAxis(std::string_view axis, float value) {
  virtual_[std::string(axis)] = std::isfinite(value) ? std::clamp(value, -1.f, 1.f) : 0.f;
}

float Input::virtualAxis(std::string_view axis) const {
  if (auto b = bindings_.find(axis); b != bindings_.end()) {
    float k = keysValue(b->second.positive, b->second.negative);
    if (k != 0.f) return k;
  }
  auto it = virtual_.find(axis);
  return it == virtual_.end() ? 0.f : it->second;
}

void Input::bindVirtualAxis(std::string_view axis, std::string_view positiveKey,
                            std::string_view negativeKey) {
  bindings_[std::string(axis)] = Binding{norm(positiveKey), norm(negativeKey)};
}

void Input::unbindVirtualAxis(std::string_view axis) {
  if (auto it = bindings_.find(axis); it != bindings_.end()) bindings_.erase(it);
}

void Input::beginFrame(float dt) {
  down_.clear();
  up_.clear();
  if (pendingInit_) {
    // A tap shorter than a frame still counts as one press and one release.
    for (const std::string& k : tapped_)
      if (!held_.count(k)) down_.insert(k);
    for (const std::string& k : held_)
      if (!pending_.count(k)) up_.insert(k);
    for (const std::string& k : tapped_)
      if (!pending_.count(k)) up_.insert(k);
    held_ = pending_;
    pendingInit_ = false;
  }
  tapped_.clear();
  for (const AxisDef& def : kAxes) {
    float target = rawFromKeys(def.name);
    float& v = smoothed_[def.name];
    if (target != 0.f) {
      if (v * target < 0.f) v = 0.f;  // snap on reversal
      v += target * kSensitivity * dt;
      v = std::clamp(v, -1.f, 1.f);
      if ((target > 0.f && v > target) || (target < 0.f && v < target)) v = target;
    } else {
      float step = kGravity * dt;
      v = std::fabs(v) <= step ? 0.f : v - std::copysign(step, v);
    }
  }
}

}  // namespace od
