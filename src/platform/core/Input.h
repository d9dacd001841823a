#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputBindings.h"

namespace od {

// Keyboard and controller state, the named axes, the on-screen controls' virtual axes and the
// bound actions. A window feeds it from SDL; headless runs and tests inject the same calls. Key
// names are SDL's ("W", "Left Shift", "Space", "Escape", "E"), controller buttons and axes SDL's
// game-controller names ("a", "start", "dpup"; "leftx", "righttrigger"), all matched without
// regard to case.
class Input {
 public:
  // The device the player used last, for showing the right key or button name.
  enum class Device { None, Keyboard, Controller };

  // One input that went down during the last frame, and the actions it stands for.
  struct Press {
    InputSource source;
    std::vector<std::string> actions;
  };

  // A controller axis pushed this far (of 1) counts as a press of its direction.
  static constexpr float kAxisPress = 0.5f;

  Input();

  // Injection (window back end, scenarios, tests). Takes effect from the next frame on.
  void pressKey(std::string_view key);
  void releaseKey(std::string_view key);
  void pressButton(std::string_view button);
  void releaseButton(std::string_view button);
  // -1..+1 (triggers 0..1) with SDL's signs: a stick pushed up reads a negative "lefty". The
  // window applies the dead zone.
  void setControllerAxis(std::string_view axis, float value);
  void releaseAll();
  // Holds an engine axis ("Horizontal", "Vertical") at a value on top of the keys, as a stick
  // would; 0 releases it.
  void setAxisOverride(std::string_view axis, float value);

  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;  // pressed during the last frame
  bool getKeyUp(std::string_view key) const;
  bool anyKey() const { return !keys_.held.empty(); }
  bool getButton(std::string_view button) const;
  bool getButtonDown(std::string_view button) const;
  bool getButtonUp(std::string_view button) const;
  float controllerAxis(std::string_view axis) const;

  // Actions of the bindings (InputBindings::defaults() unless replaced).
  void setBindings(InputBindings bindings) { bindings_ = std::move(bindings); }
  const InputBindings& bindings() const { return bindings_; }
  bool action(std::string_view name) const;      // one of its inputs is held
  bool actionDown(std::string_view name) const;  // one of its inputs went down last frame
  // Every input that went down during the last frame, keys first, then buttons, then axis
  // directions, each in name order.
  const std::vector<Press>& presses() const { return presses_; }
  Device lastDevice() const { return lastDevice_; }
  // What a player presses for an action on a device, as a key cap or button face reads ("Esc",
  // "Start"): its first key, or its first controller button; empty when it has none there.
  // Without a device, the one in the player's hands (the keyboard until a controller is used).
  std::string keyName(std::string_view action, Device device = Device::None) const;

  // Engine axes: "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up), plus the
  // controller axes the bindings feed into them. GetAxis eases the keys towards their value at
  // 3 units/s and snaps to 0 on reversal; a stick moves it at once. GetAxisRaw gives the keys as
  // -1, 0 or +1, plus the stick.
  float getAxis(std::string_view axis) const;
  float getAxisRaw(std::string_view axis) const;

  // Virtual axes of the on-screen controls, -1..+1. Bound keys, while held, win over the
  // controller axes the bindings feed in, which win over the value written by a control.
  void setVirtualAxis(std::string_view axis, float value);
  float virtualAxis(std::string_view axis) const;
  void bindVirtualAxis(std::string_view axis, std::string_view positiveKey,
                       std::string_view negativeKey);
  void unbindVirtualAxis(std::string_view axis);
  void clearVirtualBindings() { axisKeys_.clear(); }
  void clearVirtualAxes() { virtual_.clear(); }

  // Engine side: called at the start of every frame with the real frame time.
  void beginFrame(float unscaledDeltaTime);

 private:
  // Named on/off inputs (keys or buttons) with injection buffered until the next frame.
  struct Switches {
    std::set<std::string> held;
    std::set<std::string> pending;  // state being injected for the next frame
    std::set<std::string> tapped;   // pressed since the last frame, even if released again
    std::set<std::string> down;
    std::set<std::string> up;
    bool pendingInit = false;
    void press(const std::string& name);
    void release(const std::string& name);
    void releaseAll();
    void beginFrame();
  };
  struct Binding {
    std::string positive;
    std::string negative;
  };
  static std::string norm(std::string_view key);
  float rawFromKeys(std::string_view axis) const;
  float keysValue(const std::string& positive, const std::string& negative) const;
  float fed(const InputBindings::AxisMap& map, std::string_view axis) const;
  bool axisHeld(const std::map<std::string, float, std::less<>>& values,
                const InputSource& direction) const;
  void collectPresses();

  Switches keys_;
  Switches buttons_;
  std::map<std::string, float, std::less<>> pendingAxes_;  // as injected
  std::map<std::string, float, std::less<>> axes_;         // this frame's controller axes
  std::map<std::string, float, std::less<>> lastAxes_;     // the frame before
  std::map<std::string, float, std::less<>> smoothed_;
  std::map<std::string, float, std::less<>> overrides_;
  std::map<std::string, float, std::less<>> virtual_;
  std::map<std::string, Binding, std::less<>> axisKeys_;
  InputBindings bindings_;
  std::vector<Press> presses_;
  Device lastDevice_ = Device::None;
};

}  // namespace od
