/*
 * Forwards each handle call to the service's slot, found by index and generation. A default-made
 * handle has no service and a stale one finds no slot; in both cases the setters change nothing
 * and still return the handle for chaining.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/TweenService.h"
#include "platform/core/Object.h"

namespace od {

Tween& Tween::setDelay(float seconds) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr)
    s->delay = TweenService::sane(seconds);
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr) {
    // -5 becomes -1, the one mark for endless play; 0 becomes 1, so a tween plays at least once.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr)
    s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::setLink(const Object& owner) {
  if (auto* s = service_ ? service_->slot(index_, generation_) : nullptr) {
    // Keeps the owner's token, not a pointer to it.
    s->linked = true;
    s->linkToken = owner.token();
  }
  return *this;
}

bool Tween::isActive() const {
  return service_ && service_->slot(index_, generation_) != nullptr;
}

void Tween::stop(bool complete) {
  if (service_) service_->stop(index_, generation_, complete);
}

}  // namespace od
