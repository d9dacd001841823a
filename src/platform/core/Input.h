#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace od {

// Keyboard state, the named axes and the on-screen controls' virtual axes. A window feeds it
// from SDL; headless runs and tests inject the same calls. Key names are SDL's ("W",
// "Left Shift", "Space", "Escape", "E"), matched without regard to case.
class Input {
 public:
  // Injection (window back end, scenarios, tests). Takes effect from the next frame on.
  void pressKey(std::string_view key);
  void releaseKey(std::string_view key);
  void releaseAll();
  // Holds an engine axis ("Horizontal", "Vertical") at a value on top of the keys, as a stick
  // would; 0 releases it.
  void setAxisOverride(std::string_view axis, float value);

  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;  // pressed during the last frame
  bool getKeyUp(std::string_view key) const;
  bool anyKey() const { return !held_.empty(); }

  // Engine axes: "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up). GetAxis eases
  // towards the keys at 3 units/s and snaps to 0 on reversal; GetAxisRaw is -1, 0 or +1.
  float getAxis(std::string_view axis) const;
  float getAxisRaw(std::string_view axis) const;

  // Virtual axes of the on-screen controls, -1..+1. Bound keys, while held, win over the value
  // written by a control.
  void setVirtualAxis(std::string_view axis, float value);
  float virtualAxis(std::string_view axis) const;
  void bindVirtualAxis(std::string_view axis, std::string_view positiveKey,
                       std::string_view negativeKey);
  void unbindVirtualAxis(std::string_view axis);
  void clearVirtualBindings() { bindings_.clear(); }
  void clearVirtualAxes() { virtual_.clear(); }

  // Engine side: called at the start of every frame with the real frame time.
  void beginFrame(float unscaledDeltaTime);

 private:
  struct AxisKeys {
    const char* positive[2];
    const char* negative[2];
  };
  struct Binding {
    std::string positive;
    std::string negative;
  };
  static std::string norm(std::string_view key);
  float rawFromKeys(std::string_view axis) const;
  float keysValue(const std::string& positive, const std::string& negative) const;

  std::set<std::string> held_;
  std::set<std::string> pending_;  // state being injected for the next frame
  std::set<std::string> tapped_;   // pressed since the last frame, even if released again
  std::set<std::string> down_;
  std::set<std::string> up_;
  std::map<std::string, float, std::less<>> smoothed_;
  std::map<std::string, float, std::less<>> overrides_;
  std::map<std::string, float, std::less<>> virtual_;
  std::map<std::string, Binding, std::less<>> bindings_;
  bool pendingInit_ = false;
};

}  // namespace od
