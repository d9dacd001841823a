/*
 * Ties a component to its owner's scene: enabling drives the lifecycle callbacks, while coroutines
 * and delayed calls are handed to the scene's own queues with this component as their key. Without
 * an owner or a scene these requests do nothing. CallMethod finds an operation by name through
 * reflect, converts the argument and runs it.
 */
#include "platform/Component.h"

#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace od {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before waking, or under an inactive object, just the flag changes and no callback runs.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on && !running_) {
    // running_ keeps OnEnable and OnDisable paired. It is set before the callback, so a setEnabled
    // call made inside sees the new state.
    running_ = true;
    OnEnable();
    if (!started_) owner_->scene()->queueStart(this);
  } else if (!on && running_) {
    running_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  // As with an inactive object, nothing runs: the routine would be stopped at once anyway.
  if (!scene || !owner_->activeInHierarchy()) return {};
  return scene->routines().start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (owner_ && owner_->scene()) owner_->scene()->routines().stop(handle);
}

void Component::StopAllCoroutines() {
  if (owner_ && owner_->scene()) owner_->scene()->routines().stopOwner(this);
}

void Component::Invoke(std::string_view method, float delay) {
  if (!owner_ || !owner_->scene()) return;
  // The due time is absolute game time, and the final 0 is the repeat interval of a single call.
  owner_->scene()->invokes().add(this, std::string(method), Env::time().time() + delay, 0.f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (!owner_ || !owner_->scene()) return;
  // A zero, negative or NaN rate becomes 0, the value Invoke passes for its single call.
  owner_->scene()->invokes().add(this, std::string(method), Env::time().time() + delay,
                                 rate > 0.f ? rate : 0.f);
}

void Component::CancelInvoke() {
  if (owner_ && owner_->scene()) owner_->scene()->invokes().cancel(this, {});
}

void Component::CancelInvoke(std::string_view method) {
  // An empty name is what the overload above passes to cancel everything, so it is refused here;
  // otherwise a blank method name would wipe all pending calls.
  if (owner_ && owner_->scene() && !method.empty()) owner_->scene()->invokes().cancel(this, method);
}

bool Component::IsInvoking(std::string_view method) const {
  return owner_ && owner_->scene() && owner_->scene()->invokes().pending(this, method);
}

bool Component::IsInvoking() const {
  return IsInvoking({});
}

namespace {
// Uses reflect as a lookup table: fields are ignored and the first operation with the wanted name
// is kept, so a later duplicate has no effect.
struct MethodFinder final : Reflector {
  std::string_view wanted;
  bool found = false;
  ArgKind kind = ArgKind::None;
  std::function<void(const Arg&)> call;
  bool wantsMethods() const override { return true; }
  void field(std::string_view, FieldPtr) override {}
  void method(std::string_view name, ArgKind k, std::function<void(const Arg&)> fn) override {
    if (found || name != wanted) return;
    found = true;
    kind = k;
    call = std::move(fn);
  }
};
}  // namespace

bool Component::CallMethod(std::string_view method, const Arg& arg) {
  MethodFinder finder;
  finder.wanted = method;
  reflect(finder);
  if (!finder.found) {
    Log::Write(std::string(typeName()) + " on " + (owner_ ? owner_->path() : "?") +
               " has no operation " + std::string(method));
    return false;
  }
  Arg converted;
  // The argument is converted to the kind the operation declared before anything is called, so a
  // mismatch returns false with no side effect beyond the log.
  if (!CoerceArg(arg, finder.kind, converted)) {
    Log::Write(std::string(typeName()) + "." + std::string(method) + " takes " +
               ArgKindName(finder.kind) + ", not the argument given");
    return false;
  }
  finder.call(converted);
  return true;
}

}  // namespace od
