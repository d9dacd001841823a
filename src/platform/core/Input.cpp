/*
 * Turns key, button and controller events into input state that holds still for a frame. Events
 * change only pending data; beginFrame() publishes it, works out what went down or up, matches new
 * presses to actions and eases the built-in key axes. Axis overrides and virtual axis settings are
 * different: they take effect as soon as they are set. Key, button and controller axis names are
 * lower-cased both when stored and when asked for.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace od {

namespace {
// At this rate an axis takes a third of a second from rest to full.
constexpr float kSensitivity = 3.f;  // units per second towards a pressed direction
constexpr float kGravity = 3.f;      // units per second back to rest

struct AxisDef {
  const char* name;
  const char* positive[2];
  const char* negative[2];
};
// Names must be lower case here, because they are compared with lowered axis and key names. Either
// key of a pair is enough for its direction.
constexpr AxisDef kAxes[] = {
    {"horizontal", {"d", "right"}, {"a", "left"}},
    {"vertical", {"w", "up"}, {"s", "down"}},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower() is undefined for negative values other
  // than EOF.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

float finiteClamped(float v, float lo, float hi) {
  // An infinite value becomes 0 as well, not the nearest limit.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f;
}
}  // namespace

Input::Input() : bindings_(InputBindings::defaults()) {}

std::string Input::norm(std::string_view key) {
  return lower(key);
}

void Input::Switches::press(const std::string& name) {
  if (!pendingInit) {
    // The first event after a frame starts from what is held now, so keys without an event keep
    // their state.
    pending = held;
    pendingInit = true;
  }
  pending.insert(name);
  // Remembered apart from `pending`, so that a release before the next frame cannot erase the
  // press.
  tapped.insert(name);
}

void Input::Switches::release(const std::string& name) {
  if (!pendingInit) {
    pending = held;
    pendingInit = true;
  }
  pending.erase(name);
}

void Input::Switches::releaseAll() {
  pending.clear();
  // Marks the empty set as real, so the next beginFrame() reports every held name as up.
  pendingInit = true;
}

void Input::Switches::beginFrame() {
  down.clear();
  up.clear();
  // Pressing and releasing "e" between frames leaves it in `tapped` but not in `pending`: it goes
  // into both `down` and `up` and is never held. A repeated press of a held key gives no new
  // `down`.
  if (pendingInit) {
    // A tap shorter than a frame still counts as one press and one release.
    for (const std::string& k : tapped)
      if (!held.count(k)) down.insert(k);
    for (const std::string& k : held)
      if (!pending.count(k)) up.insert(k);
    for (const std::string& k : tapped)
      if (!pending.count(k)) up.insert(k);
    held = pending;
    pendingInit = false;
  }
  tapped.clear();
}

void Input::pressKey(std::string_view key) {
  keys_.press(norm(key));
}

void Input::releaseKey(std::string_view key) {
  keys_.release(norm(key));
}

void Input::pressButton(std::string_view button) {
  buttons_.press(norm(button));
}

void Input::releaseButton(std::string_view button) {
  buttons_.release(norm(button));
}

void Input::setControllerAxis(std::string_view axis, float value) {
  // Seen by controllerAxis() only after the next beginFrame().
  pendingAxes_[norm(axis)] = finiteClamped(value, -1.f, 1.f);
}

void Input::releaseAll() {
  keys_.releaseAll();
  buttons_.releaseAll();
  // Sticks return to rest with the next frame, whereas the overrides below vanish at once.
  for (auto& [name, v] : pendingAxes_) v = 0.f;
  overrides_.clear();
}

void Input::setAxisOverride(std::string_view axis, float value) {
  std::string a = lower(axis);
  if (!std::isfinite(value)) value = 0.f;
  // Zero removes the override, and so does a NaN or infinite value, turned into zero above.
  if (value == 0.f)
    overrides_.erase(a);
  else
    overrides_[a] = std::clamp(value, -1.f, 1.f);
}

bool Input::getKey(std::string_view key) const {
  return keys_.held.count(norm(key)) > 0;
}
bool Input::getKeyDown(std::string_view key) const {
  return keys_.down.count(norm(key)) > 0;
}
bool Input::getKeyUp(std::string_view key) const {
  return keys_.up.count(norm(key)) > 0;
}
bool Input::getButton(std::string_view button) const {
  return buttons_.held.count(norm(button)) > 0;
}
bool Input::getButtonDown(std::string_view button) const {
  return buttons_.down.count(norm(button)) > 0;
}
bool Input::getButtonUp(std::string_view button) const {
  return buttons_.up.count(norm(button)) > 0;
}

float Input::controllerAxis(std::string_view axis) const {
  auto it = axes_.find(norm(axis));
  return it == axes_.end() ? 0.f : it->second;
}

bool Input::axisHeld(const std::map<std::string, float, std::less<>>& values,
                     const InputSource& direction) const {
  auto it = values.find(direction.name);
  // Multiplying by the direction lets one comparison serve both ways: -0.8 in direction -1 is
  // tested as 0.8.
  return it != values.end() && it->second * static_cast<float>(direction.direction) >= kAxisPress;
}

bool Input::action(std::string_view name) const {
  const auto held = [this](std::string_view key) { return keys_.held.count(std::string(key)) > 0; };
  for (const InputSource& s : bindings_.sourcesOf(name)) {
    bool on = false;
    switch (s.kind) {
      case InputSource::Kind::Key:
        on = keys_.held.count(s.name) > 0;
        break;
      case InputSource::Kind::Button:
        on = buttons_.held.count(s.name) > 0;
        break;
      case InputSource::Kind::Axis:
        on = axisHeld(axes_, s);
        break;
    }
    if (!on) continue;
    // Held with the modifiers this action's binding wants, and not taken by a chord.
    InputSource probe = s;
    // The probe stands for the bare physical input, as in collectPresses(); the modifiers are
    // judged from the held keys passed along with it.
    probe.modifiers.clear();
    const std::vector<std::string> actions = bindings_.actionsFor(probe, held);
    if (std::find(actions.begin(), actions.end(), name) != actions.end()) return true;
  }
  return false;
}

std::string Input::keyName(std::string_view action, Device device) const {
  // Without a given device the last one used decides, and anything but a controller means the
  // keyboard.
  if (device == Device::None)
    device = lastDevice_ == Device::Controller ? Device::Controller : Device::Keyboard;
  const auto want =
      device == Device::Controller ? InputSource::Kind::Button : InputSource::Kind::Key;
  // The first source of the wanted kind is named. Axis sources are passed over, so an action bound
  // only to a stick gives an empty string.
  for (const InputSource& s : bindings_.sourcesOf(action))
    if (s.kind == want) return InputBindings::displayName(s);
  return {};
}

bool Input::actionDown(std::string_view name) const {
  for (const Press& p : presses_)
    if (std::find(p.actions.begin(), p.actions.end(), name) != p.actions.end()) return true;
  return false;
}

// Needs this frame's switches and axes, so beginFrame() calls it after publishing them. The
// actions are settled here once, and actionDown() only searches the result.
void Input::collectPresses() {
  presses_.clear();
  const auto held = [this](std::string_view key) { return keys_.held.count(std::string(key)) > 0; };
  auto add = [&](InputSource source) {
    Press p;
    // Has to come before the move below, which empties `source`.
    p.actions = bindings_.actionsFor(source, held);
    p.source = std::move(source);
    presses_.push_back(std::move(p));
  };
  for (const std::string& k : keys_.down) add({InputSource::Kind::Key, k, 0, {}});
  for (const std::string& b : buttons_.down) add({InputSource::Kind::Button, b, 0, {}});
  for (const auto& [axis, value] : axes_)
    for (int direction : {-1, 1}) {
      InputSource s{InputSource::Kind::Axis, axis, direction, {}};
      // Counts as a press only in the frame where the stick crosses the threshold; holding it
      // there adds nothing more.
      if (axisHeld(axes_, s) && !axisHeld(lastAxes_, s)) add(std::move(s));
    }
  if (!keys_.down.empty()) lastDevice_ = Device::Keyboard;
  // Having more presses than new keys means a button or stick took part. One key and one stick
  // push give 2 against 1, so the controller wins over the keyboard set above.
  if (!buttons_.down.empty() || presses_.size() > keys_.down.size())
    lastDevice_ = Device::Controller;
}

float Input::keysValue(const std::string& positive, const std::string& negative) const {
  float v = 0.f;
  // An empty key name leaves that direction unbound, and both keys held together cancel to 0.
  if (!positive.empty() && keys_.held.count(positive)) v += 1.f;
  if (!negative.empty() && keys_.held.count(negative)) v -= 1.f;
  return v;
}

float Input::rawFromKeys(std::string_view axis) const {
  for (const AxisDef& def : kAxes) {
    if (axis != def.name) continue;
    const auto& held = keys_.held;
    bool pos = held.count(def.positive[0]) || held.count(def.positive[1]);
    bool neg = held.count(def.negative[0]) || held.count(def.negative[1]);
    // Two keys for the same direction count once: "d" with "right" is 1, and adding "a" brings it
    // to 0.
    return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
  }
  return 0.f;
}

float Input::fed(const InputBindings::AxisMap& map, std::string_view axis) const {
  // Binding names keep their case ("Horizontal"); engine axes are asked for in any case.
  float v = 0.f;
  for (const auto& [name, feeds] : map) {
    if (lower(name) != lower(axis)) continue;
    for (const InputBindings::AxisFeed& f : feeds)
      v += controllerAxis(f.axis) * static_cast<float>(f.sign);
  }
  // Feeds are summed before the limit, so 0.7 and 0.6 make 1.3 and return 1.
  return std::clamp(v, -1.f, 1.f);
}

float Input::getAxisRaw(std::string_view axis) const {
  std::string a = lower(axis);
  // Takes the keys at full strength, where getAxis() uses their eased value.
  float v = rawFromKeys(a) + fed(bindings_.axes(), a);
  if (auto it = overrides_.find(a); it != overrides_.end()) v += it->second;
  return std::clamp(v, -1.f, 1.f);
}

float Input::getAxis(std::string_view axis) const {
  std::string a = lower(axis);
  float keys = 0.f;
  // Only the axes in kAxes are eased; others have no entry and get nothing from keys here.
  if (auto it = smoothed_.find(a); it != smoothed_.end()) keys = it->second;
  // A stick moves the axis at once; easing is a keyboard nicety.
  float stick = fed(bindings_.axes(), a);
  if (auto it = overrides_.find(a); it != overrides_.end()) stick += it->second;
  // Eased keys at 0.4 and a stick at 0.8 add to 1.2, limited to 1.
  return std::clamp(keys + stick, -1.f, 1.f);
}

void Input::setVirtualAxis(std::string_view axis, float value) {
  // The name is stored as given, so virtual axes are case-sensitive here.
  virtual_[std::string(axis)] = finiteClamped(value, -1.f, 1.f);
}

float Input::virtualAxis(std::string_view axis) const {
  // Bound keys come first, then the controller, then the value set in code. A source that reads 0
  // gives way to the next, also when opposite keys cancel out.
  if (auto b = axisKeys_.find(axis); b != axisKeys_.end()) {
    float k = keysValue(b->second.positive, b->second.negative);
    if (k != 0.f) return k;
  }
  if (float pad = fed(bindings_.virtualAxes(), axis); pad != 0.f) return pad;
  auto it = virtual_.find(axis);
  return it == virtual_.end() ? 0.f : it->second;
}

void Input::bindVirtualAxis(std::string_view axis, std::string_view positiveKey,
                            std::string_view negativeKey) {
  axisKeys_[std::string(axis)] = Binding{norm(positiveKey), norm(negativeKey)};
}

void Input::unbindVirtualAxis(std::string_view axis) {
  if (auto it = axisKeys_.find(axis); it != axisKeys_.end()) axisKeys_.erase(it);
}

void Input::beginFrame(float dt) {
  keys_.beginFrame();
  buttons_.beginFrame();
  // Saved before the new values arrive, since collectPresses() compares the two to find fresh
  // stick pushes.
  lastAxes_ = axes_;
  axes_ = pendingAxes_;
  collectPresses();
  for (const AxisDef& def : kAxes) {
    float target = rawFromKeys(def.name);
    float& v = smoothed_[def.name];
    if (target != 0.f) {
      if (v * target < 0.f) v = 0.f;  // snap on reversal
      // With dt 0.1 a held key gives 0.3, 0.6, 0.9 and then 1, cut from 1.2.
      v += target * kSensitivity * dt;
      v = std::clamp(v, -1.f, 1.f);
      if ((target > 0.f && v > target) || (target < 0.f && v < target)) v = target;
    } else {
      float step = kGravity * dt;
      // A remainder no larger than the step goes straight to 0; subtracting it would overshoot and
      // swing about rest. With a step of 0.3, -0.5 becomes -0.2 and then 0.
      v = std::fabs(v) <= step ? 0.f : v - std::copysign(step, v);
    }
  }
}

}  // namespace od
