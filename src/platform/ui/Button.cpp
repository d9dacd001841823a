/*
 * Runs a button's listeners only while it can take a click, and lets disabled outrank pressed when
 * tinting.
 */
#include "platform/ui/Button.h"

namespace od {

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.invoke();
  return true;
}

glm::vec4 Button::stateColor(bool reachable) const {
  if (!interactable || !reachable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

}  // namespace od
