/*
 * Polls the pointer each frame and turns a press on the stick into a two-axis deflection. update()
 * decides who owns the press, measures the pointer's offset from the rect's centre in screen
 * pixels and passes the result to write(), which sends it to the axes, the handle and the target's
 * fields. Release and disabling go through write() too, so these outputs return to rest together.
 */
#include "platform/ui/VirtualStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace od {

namespace {
// Sets one float field of a component by its reflected name.
class FloatSetter final : public Reflector {
 public:
  FloatSetter(std::string_view name, float value) : name_(name), value_(value) {}
  void field(std::string_view name, FieldPtr ptr) override {
    if (name != name_) return;
    if (float** f = std::get_if<float*>(&ptr)) **f = value_;
  }
  using Reflector::field;

 private:
  std::string_view name_;
  float value_;
};

// The press belongs to `self` when the topmost pointer target is it or lies below it.
bool pressLandsOn(const Component& self, glm::vec2 at) {
  GameObject* hit = Env::ui().targetAt(at);
  return hit && hit->transform().isChildOf(self.transform());
}
}  // namespace

void VirtualStick::awake() {
  if (RectTransform* h = handle.get()) handleRest_ = h->anchoredPosition;
}

void VirtualStick::update() {
  UISystem& ui = Env::ui();
  const bool held = ui.pointerHeld();
  const glm::vec2 at = ui.pointerPosition();
  // Needs held to have just turned true, so a press first seen elsewhere and then slid onto the
  // stick does not take it.
  if (held && !wasHeld_ && pressLandsOn(*this, at)) tracking_ = true;
  wasHeld_ = held;
  if (!tracking_) return;
  if (!held) {
    tracking_ = false;
    write({0.f, 0.f});
    return;
  }
  UIRect rect = ui.screenRect(gameObject());
  float scale = 1.f;
  if (const Canvas* canvas = gameObject().getComponentInParent<Canvas>())
    scale = ui.scaleOf(*canvas);
  // Full deflection in pixels: radius 100 at scale 2 gives 200, so an offset of 300 reads 1.5 and
  // is cut to length 1 below, direction kept.
  float pixels = radius > 0.f ? radius * scale : std::min(rect.width, rect.height) * 0.5f;
  // A rect without area would mean dividing by zero; the last values stay instead.
  if (!(pixels > 0.f)) return;
  glm::vec2 v = (at - rect.center()) / pixels;
  float length = glm::length(v);
  if (length > 1.f) v /= length;
  if (length < deadZone) v = {0.f, 0.f};
  write(v);
}

void VirtualStick::onDisable() {
  tracking_ = false;
  wasHeld_ = false;
  write({0.f, 0.f});
}

void VirtualStick::write(glm::vec2 v) {
  value_ = v;
  Input& input = Env::input();
  if (!horizontalAxis.empty()) input.setVirtualAxis(horizontalAxis, v.x);
  if (!verticalAxis.empty()) input.setVirtualAxis(verticalAxis, v.y);
  if (RectTransform* h = handle.get()) {
    float units = radius;
    // anchoredPosition is not in screen pixels, so no canvas scale here: with radius 0, a 200 by
    // 160 rect lets the handle travel 80.
    if (!(units > 0.f)) {
      const RectTransform* own = getComponent<RectTransform>();
      UIRect r = own ? own->rect() : UIRect{};
      units = std::min(r.width, r.height) * 0.5f;
    }
    h->anchoredPosition = handleRest_ + v * units;
  }
  if (GameObject* go = target.get()) {
    if (Component* c = go->getComponent(targetComponent)) {
      // The setter is shown the fields reflect() lists and writes the float of that name; an
      // unknown name or another type changes nothing.
      FloatSetter hx(horizontalField, v.x);
      c->reflect(hx);
      FloatSetter vy(verticalField, v.y);
      c->reflect(vy);
    }
  }
}

void VirtualStick::reflect(Reflector& r) {
  r.field("horizontalAxis", horizontalAxis);
  r.field("verticalAxis", verticalAxis);
  r.field("radius", radius);
  r.field("deadZone", deadZone);
  r.field("handle", handle);
  r.field("target", target);
  r.field("targetComponent", targetComponent);
  r.field("horizontalField", horizontalField);
  r.field("verticalField", verticalField);
}

}  // namespace od
