/*
 * Polls the pointer in update and turns a press that began on this button into a virtual axis
 * value.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/ui/UISystem.h"

namespace od {

namespace {
bool over(const Component& self, glm::vec2 at) {
  GameObject* hit = Env::ui().targetAt(at);
  return hit && hit->transform().isChildOf(self.transform());
}
}  // namespace

void HoldButton::update() {
  UISystem& ui = Env::ui();
  const bool down = ui.pointerHeld();
  const glm::vec2 at = ui.pointerPosition();
  // Decided only on the frame the pointer goes down, so sliding in from elsewhere does nothing,
  // while sliding off and back resumes.
  if (down && !wasHeld_) pressedHere_ = over(*this, at);
  if (!down) pressedHere_ = false;
  wasHeld_ = down;
  set(pressedHere_ && over(*this, at));
}

void HoldButton::onDisable() {
  pressedHere_ = false;
  wasHeld_ = false;
  set(false);
}

void HoldButton::set(bool on) {
  // An idle button writes nothing, so it puts no 0 over its partner's value on a shared axis.
  if (on == held_ && !on) return;
  held_ = on;
  if (!axis.empty()) Env::input().setVirtualAxis(axis, on ? value : 0.f);
}

}  // namespace od
