#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// A clickable UI control: a click runs the scene's click list, then the listeners added in code.
// A non-interactable or disabled button ignores clicks, and draws in its disabled colour. Pointer
// clicks come through UISystem (a press and a release over the same button); click() is the
// click itself. Keyboards and controllers reach a navigable button through the focus (UISystem).
class Button final : public Component {
  OD_COMPONENT(Button)
 public:
  bool interactable = true;
  Event onClick;
  // How a renderer tints the button's graphic in each state.
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Takes the keyboard and controller focus (arrows, Tab, d-pad). Play controls with a
  // ButtonShortcut of their own turn it off, so the keys that walk do not also move a focus.
  bool navigable = true;
  // The focus starts here when its screen or dialog opens.
  bool defaultFocus = false;

  // What a pointer release over the button does; false when the button took no click.
  bool click();

  // Held down by the pointer, which is still over it.
  bool pressed() const { return pressed_ && isActiveAndEnabled(); }
  // The tint for the current state; `reachable` false (a non-interactable canvas group above)
  // shows it disabled too.
  glm::vec4 stateColor(bool reachable = true) const;

  void reflect(Reflector& r) override {
    r.field("interactable", interactable);
    r.field("onClick", onClick);
    r.field("normalColor", normalColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
    r.field("navigable", navigable);
    r.field("defaultFocus", defaultFocus);
    r.method("Click", this, &Button::clickOp);
  }
  void onDisable() override { pressed_ = false; }

 private:
  friend class UISystem;
  void clickOp() { click(); }
  bool pressed_ = false;
};

}  // namespace od
