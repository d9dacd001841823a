#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"

namespace od {

namespace {

struct Direction {
  const char* action;
  glm::vec2 way;  // screen pixels, y up
};
constexpr Direction kDirections[4] = {
    {"navigate_up", {0.f, 1.f}},
    {"navigate_down", {0.f, -1.f}},
    {"navigate_left", {-1.f, 0.f}},
    {"navigate_right", {1.f, 0.f}},
};

bool navigable(const Component* c) {
  if (auto* b = dynamic_cast<const Button*>(c)) return b->navigable;
  if (auto* s = dynamic_cast<const Slider*>(c)) return s->navigable;
  return false;
}

bool contains(const std::vector<std::string>& list, const char* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Top to bottom in rows, each row left to right. A row is every control whose centre lies
// within half a control's height of the row's first one.
std::vector<UISystem::FocusTarget> readingOrder(std::vector<UISystem::FocusTarget> targets) {
  std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
    return a.rect.center().y > b.rect.center().y;
  });
  for (std::size_t first = 0; first < targets.size();) {
    std::size_t end = first + 1;
    const UIRect& head = targets[first].rect;
    while (end < targets.size() && head.center().y - targets[end].rect.center().y <=
                                       0.5f * std::min(head.height, targets[end].rect.height))
      ++end;
    std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(first),
                     targets.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto& a, const auto& b) { return a.rect.x < b.rect.x; });
    first = end;
  }
  return targets;
}

// How far a control lies from `from` in a direction, for picking the next focus: its near edge
// beyond `from`'s far edge along the way (0 when they overlap there) and its centre's offset
// across it; `beam` when the two overlap across the way.
struct Reach {
  bool ahead = false;
  bool beam = false;
  float along = 0.f;
  float across = 0.f;
};
Reach reachOf(const UIRect& from, const UIRect& to, glm::vec2 way) {
  const glm::vec2 side{std::fabs(way.y), std::fabs(way.x)};
  const glm::vec2 fromSize{from.width, from.height};
  const glm::vec2 toSize{to.width, to.height};
  const float fromHalf = 0.5f * std::fabs(glm::dot(fromSize, way));
  const float toHalf = 0.5f * std::fabs(glm::dot(toSize, way));
  const float fromCentre = glm::dot(from.center(), way);
  const float toCentre = glm::dot(to.center(), way);
  Reach r;
  // Its far edge must lie beyond ours too, so a control around this one is not "ahead".
  r.ahead = toCentre > fromCentre + 0.5f && toCentre + toHalf > fromCentre + fromHalf + 0.5f;
  r.along = std::max(0.f, (toCentre - toHalf) - (fromCentre + fromHalf));
  r.across = std::fabs(glm::dot(to.center() - from.center(), side));
  r.beam = r.across < 0.5f * (glm::dot(fromSize, side) + glm::dot(toSize, side));
  return r;
}

}  // namespace

FocusNavigator::Handle FocusNavigator::handle(Component* c) {
  return c ? Handle{c, c->token()} : Handle{};
}

Component* FocusNavigator::focused() const {
  Component* c = focused_.get();
  return usable(c) ? c : nullptr;
}

bool FocusNavigator::usable(const Component* c) const {
  return c && navigable(c) && ui_.reachable(c->gameObject());
}

bool FocusNavigator::setFocus(Component* control) {
  if (!usable(control)) return false;
  focused_ = handle(control);
  return true;
}

void FocusNavigator::refresh() {
  Component* now = focused_.get();
  if (now && usable(now)) return;
  if (now) {
    lost_.push_back(focused_);
    if (lost_.size() > kRemembered) lost_.erase(lost_.begin());
  }
  focused_ = {};
  pickFirst();
}

void FocusNavigator::pickFirst() {
  const std::vector<UISystem::FocusTarget> targets = ui_.focusTargets();
  if (targets.empty()) return;
  auto reachableNow = [&](const Component* c) {
    return std::any_of(targets.begin(), targets.end(),
                       [c](const auto& t) { return t.control == c; });
  };
  // Back to where the focus was before the dialog that took it.
  for (std::size_t i = lost_.size(); i-- > 0;) {
    Component* c = lost_[i].get();
    if (c && reachableNow(c)) {
      focused_ = lost_[i];
      lost_.resize(i);
      return;
    }
  }
  int top = 0;
  for (const auto& t : targets) top = std::max(top, t.layer);
  std::vector<UISystem::FocusTarget> upper;
  for (const auto& t : targets)
    if (t.layer == top) upper.push_back(t);
  // The last marked one in draw order lies on top.
  for (auto it = upper.rbegin(); it != upper.rend(); ++it)
    if (auto* b = dynamic_cast<Button*>(it->control); b && b->defaultFocus) {
      focused_ = handle(b);
      return;
    }
  focused_ = handle(readingOrder(upper).front().control);
}

bool FocusNavigator::move(glm::vec2 way) {
  Component* from = focused_.get();
  if (!from) return false;
  const UIRect start = ui_.screenRect(from->gameObject());
  Component* best = nullptr;
  Reach bestReach;
  const bool sideways = way.y == 0.f;
  // A control in line beats one off to the side: always along a row, and up or down unless it
  // lies beyond the far edge of the side one.
  auto inLineWins = [&](const Reach& line, const Reach& side, float sideDepth) {
    return sideways || line.along <= side.along + sideDepth;
  };
  auto better = [&](const Reach& a, float da, const Reach& b, float db) {
    if (a.beam != b.beam) return a.beam ? inLineWins(a, b, db) : !inLineWins(b, a, da);
    if (a.beam) return a.along != b.along ? a.along < b.along : a.across < b.across;
    // Otherwise the nearest, distance along the way weighing most.
    return 13.f * a.along * a.along + a.across * a.across <
           13.f * b.along * b.along + b.across * b.across;
  };
  float bestDepth = 0.f;
  for (const auto& t : readingOrder(ui_.focusTargets())) {
    if (t.control == from) continue;
    const Reach r = reachOf(start, t.rect, way);
    if (!r.ahead) continue;
    const float d = std::fabs(glm::dot(glm::vec2(t.rect.width, t.rect.height), way));
    if (!best || better(r, d, bestReach, bestDepth)) {
      best = t.control;
      bestReach = r;
      bestDepth = d;
    }
  }
  if (!best) return false;
  focused_ = handle(best);
  return true;
}

bool FocusNavigator::cycle(int step) {
  const std::vector<UISystem::FocusTarget> order = readingOrder(ui_.focusTargets());
  if (order.empty()) return false;
  const auto n = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order[static_cast<std::size_t>(i)].control == focused_.get()) at = i;
  const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  focused_ = handle(order[static_cast<std::size_t>(next)].control);
  return true;
}

bool FocusNavigator::submit() {
  auto* b = dynamic_cast<Button*>(focused_.get());
  // The click may load a scene or destroy the button: nothing of it is touched afterwards.
  return b && b->click();
}

bool FocusNavigator::press(const std::vector<std::string>& actions) {
  refresh();
  for (const Direction& d : kDirections) {
    if (!contains(actions, d.action)) continue;
    if (auto* s = dynamic_cast<Slider*>(focused_.get()); s && d.way.y == 0.f) {
      s->step(d.way.x > 0.f ? 1 : -1);
      return true;
    }
    return move(d.way);
  }
  if (contains(actions, "navigate_next")) return cycle(1);
  if (contains(actions, "navigate_previous")) return cycle(-1);
  if (contains(actions, "submit")) return submit();
  return false;
}

void FocusNavigator::repeat(const Input& input, float dt) {
  for (std::size_t i = 0; i < 4; ++i) {
    const char* action = kDirections[i].action;
    if (input.actionDown(action) || !input.action(action)) {
      // A fresh press was handled as a press; the repeat counts from it.
      heldFor_[i] = 0.f;
      nextRepeat_[i] = kRepeatDelay;
      continue;
    }
    heldFor_[i] += std::max(dt, 0.f);
    if (heldFor_[i] < nextRepeat_[i]) continue;
    nextRepeat_[i] = std::max(nextRepeat_[i] + kRepeatInterval, heldFor_[i]);
    press({action});
  }
}

}  // namespace od
