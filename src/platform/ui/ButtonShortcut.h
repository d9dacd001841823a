#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace od {

class Button;
class GameObject;
class Text;

// Gives the Button on its object a key and a controller button: when an input bound to
// `action` (see assets/input/bindings.json) goes down, UISystem clicks the button, if the
// pointer could click it then (active, enabled, interactable and not covered by a higher
// canvas or dialog). One press clicks one button: of several shortcuts that could take it, the
// topmost button wins. With `showKey` (and key hints on, as on desktop), a small key cap on the
// button's top edge names the key, or the controller button once a controller was used.
class ButtonShortcut final : public Component {
  OD_COMPONENT(ButtonShortcut)
 public:
  std::string action;  // "pause", "jump", "interact", "back", ...
  bool showKey = true;

  // Every shortcut enabled on an active object, in the order they were enabled.
  static const std::vector<ButtonShortcut*>& enabledShortcuts();

  Button* button() const;
  // The key cap's text ("Esc", "Start"), empty while none is shown.
  std::string shownKey() const;

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("action", action);
    r.field("showKey", showKey);
  }

 private:
  void buildHint();
  void refreshHint();

  Ref<GameObject> hint_;
  Ref<Text> hintText_;
  Input::Device shownFor_ = Input::Device::None;
  bool built_ = false;
};

}  // namespace od
