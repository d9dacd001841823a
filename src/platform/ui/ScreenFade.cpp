/*
 * Drives one full-screen image from clear to covered and back. Both public fades go through
 * fadeTo, which records the starting coverage, the target and the start time; update then works
 * out the coverage from the time passed and show copies it onto the cover object. awake has to run
 * before anything can be seen, because it makes the object that show writes to.
 */
#include "platform/ui/ScreenFade.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace od {

ScreenFade* ScreenFade::main() {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  if (ScreenFade* fade = scene->findObjectOfType<ScreenFade>()) return fade;
  return scene->createObject("ScreenFade")->addComponent<ScreenFade>();
}

void ScreenFade::awake() {
  GameObject* go = gameObject().scene()->createObject("ScreenFadeCover", &transform());
  go->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  image_ = go->addComponent<Image>();
  cover_ = go;
  show();
}

void ScreenFade::onDestroy() {
  if (GameObject* go = cover_.get()) GameObject::destroy(go);
}

void ScreenFade::cover(float seconds, std::function<void()> done) {
  fadeTo(1.f, seconds, std::move(done));
}

void ScreenFade::uncover(float seconds, std::function<void()> done) {
  fadeTo(0.f, seconds, std::move(done));
}

void ScreenFade::fadeTo(float target, float seconds, std::function<void()> done) {
  // Starting from the present coverage lets a fade reverse halfway without a jump.
  from_ = coverage_;
  to_ = target;
  // NaN, infinite and negative times all become 0, which means arrive at once.
  duration_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
  startedAt_ = Env::time().unscaledTime();
  // Set even for a zero duration, so that the next update still runs the callback.
  fading_ = true;
  done_ = std::move(done);
  if (duration_ == 0.f) coverage_ = to_;
  show();
}

void ScreenFade::update() {
  if (!fading_) return;
  const double elapsed = Env::time().unscaledTime() - startedAt_;
  // From 0.2 to 1 over 2 seconds, 0.5 seconds in gives 0.2 + 0.8 * 0.25 = 0.4. On arrival the
  // exact target is taken, so no rounding is left over.
  const bool arrived = duration_ == 0.f || elapsed >= duration_;
  coverage_ = arrived ? to_ : Math::lerp(from_, to_, static_cast<float>(elapsed / duration_));
  show();
  if (!arrived) return;
  // Cleared before the callback runs; clearing it afterwards would stop a fade begun in there.
  fading_ = false;
  // Moved out first: the callback may start the next fade, which sets a callback of its own.
  if (auto done = std::move(done_)) {
    done_ = nullptr;
    done();
  }
}

void ScreenFade::show() {
  GameObject* go = cover_.get();
  Image* image = image_.get();
  if (!go || !image) return;
  // Coverage scales the colour's own alpha: 0.8 at half coverage draws at 0.4.
  image->color = {color.x, color.y, color.z, color.w * coverage_};
  image->raycastTarget = blocksPointer;
  // A clear screen draws nothing and takes no pointer.
  const bool visible = coverage_ > 0.f;
  if (go->activeSelf() != visible) go->setActive(visible);
}

void ScreenFade::reflect(Reflector& r) {
  r.field("color", color);
  r.field("blocksPointer", blocksPointer);
  if (r.wantsMethods()) {
    r.method("Cover", ArgKind::Float, [this](const Arg& a) { cover(std::get<float>(a)); });
    r.method("Uncover", ArgKind::Float, [this](const Arg& a) { uncover(std::get<float>(a)); });
  }
}

}  // namespace od
