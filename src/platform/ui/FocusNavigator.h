#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace od {

class Component;
class Input;
class UISystem;

// The keyboard and controller focus of a UISystem: which navigable control has it, where the
// arrows, Tab and the d-pad take it, what submit and a slider's left and right do, and where it
// goes when its control stops being reachable. UISystem documents the rules; this keeps the
// state. Repeats of held directions run on real time, so a paused game's menu navigates too.
class FocusNavigator {
 public:
  static constexpr float kRepeatDelay = 0.4f;      // s a direction is held before it repeats
  static constexpr float kRepeatInterval = 0.12f;  // s between repeats
  static constexpr std::size_t kRemembered = 8;    // focuses kept to go back to

  explicit FocusNavigator(UISystem& ui) : ui_(ui) {}

  Component* focused() const;
  bool setFocus(Component* control);
  // Once a frame: a focus that can no longer be reached moves on.
  void refresh();
  // One press with its actions; true when the focus used it.
  bool press(const std::vector<std::string>& actions);
  // Held directions, once a frame after the presses.
  void repeat(const Input& input, float unscaledDt);

  // The ring hides while the player uses the pointer and shows again at a key or button.
  void pointerUsed() { shown_ = false; }
  void keysUsed() { shown_ = true; }
  bool shown() const { return shown_; }
  void setShown(bool shown) { shown_ = shown; }

 private:
  // A weak handle: reads null once its control is destroyed.
  struct Handle {
    Component* ptr = nullptr;
    std::weak_ptr<const void> token;
    Component* get() const { return token.expired() ? nullptr : ptr; }
  };
  static Handle handle(Component* c);
  bool usable(const Component* c) const;
  void pickFirst();
  bool move(glm::vec2 direction);
  bool cycle(int step);
  bool submit();

  UISystem& ui_;
  Handle focused_;
  std::vector<Handle> lost_;  // focuses that stopped being reachable, latest last
  bool shown_ = true;
  float heldFor_[4] = {};     // per direction: s held
  float nextRepeat_[4] = {};  // per direction: held time of the next repeat
};

}  // namespace od
