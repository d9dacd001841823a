#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace od {

// A clickable UI control: a click runs the scene's click list, then the listeners added in code.
// A non-interactable or disabled button ignores clicks.
class Button final : public Component {
  OD_COMPONENT(Button)
 public:
  bool interactable = true;
  Event onClick;

  // What a pointer release over the button does; false when the button took no click.
  bool Click();

  void reflect(Reflector& r) override {
    r.field("interactable", interactable);
    r.field("onClick", onClick);
    r.method("Click", this, &Button::clickOp);
  }

 private:
  void clickOp() { Click(); }
};

}  // namespace od
