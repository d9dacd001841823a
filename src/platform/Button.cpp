/*
 * Runs the click event if the button can take it, and picks a colour in which disabled outranks
 * pressed.
 */
#include "platform/Button.h"

namespace od {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

glm::vec4 Button::stateColor(bool reachable) const {
  if (!interactable || !reachable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

}  // namespace od
