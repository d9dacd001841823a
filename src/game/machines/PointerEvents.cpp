/*
 * Compares the held state with the last one each frame and raises an event only on a change.
 */
#include "game/machines/PointerEvents.h"

#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"

namespace od {

void PointerEvents::update() {
  auto* button = getComponent<Button>();
  const bool pressed = (button && button->pressed()) || (!key.empty() && Env::input().getKey(key));
  if (pressed == down_) return;
  down_ = pressed;
  if (pressed)
    onPointerDown.invoke();
  else
    onPointerUp.invoke();
}

void PointerEvents::onDisable() {
  // Disabling stops update(), so a press still held is ended here.
  if (!down_) return;
  down_ = false;
  onPointerUp.invoke();
}

}  // namespace od
