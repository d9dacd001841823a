/*
 * Ties a component to its scene: switching it on and off, starting timed routines, queuing delayed
 * calls and calling operations by name. The scene is reached through the owner, and a component
 * with no owner or scene quietly skips those requests. Named operations are found by running
 * reflect() with a collector that keeps one match, after which callMethod() fits the argument and
 * makes the call.
 */
#include "platform/core/Component.h"

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace od {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object or before awake() only the flag changes; GameObject reads it on
  // activation and runs onEnable() then.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on && !running_) {
    // Set before the callback, so that a setEnabled(false) made inside onEnable() finds the
    // component running and runs onDisable().
    running_ = true;
    onEnable();
    if (!started_) owner_->scene()->queueStart(this);
  } else if (!on && running_) {
    running_ = false;
    onDisable();
  }
}

RoutineHandle Component::startCoroutine(Routine routine) {
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  // As with an inactive object, nothing runs: the routine would be stopped at once anyway.
  if (!scene || !owner_->activeInHierarchy()) return {};
  // Passing `this` as owner is what lets stopAllCoroutines() find the routine again.
  return scene->routines().start(std::move(routine), this);
}

void Component::stopCoroutine(RoutineHandle handle) {
  if (owner_ && owner_->scene()) owner_->scene()->routines().stop(handle);
}

void Component::stopAllCoroutines() {
  if (owner_ && owner_->scene()) owner_->scene()->routines().stopOwner(this);
}

void Component::invoke(std::string_view method, float delay) {
  if (!owner_ || !owner_->scene()) return;
  // The due time is absolute: a delay of 0.5 asked for at time 12 is stored as 12.5.
  owner_->scene()->invokes().add(this, std::string(method), Env::time().time() + delay, 0.f);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  if (!owner_ || !owner_->scene()) return;
  // A negative or NaN rate becomes 0, the same value invoke() passes.
  owner_->scene()->invokes().add(this, std::string(method), Env::time().time() + delay,
                                 rate > 0.f ? rate : 0.f);
}

void Component::cancelInvoke() {
  if (owner_ && owner_->scene()) owner_->scene()->invokes().cancel(this, {});
}

void Component::cancelInvoke(std::string_view method) {
  // An empty name is dropped here, because the overload without a name passes an empty value to
  // the same cancel().
  if (owner_ && owner_->scene() && !method.empty()) owner_->scene()->invokes().cancel(this, method);
}

bool Component::isInvoking(std::string_view method) const {
  return owner_ && owner_->scene() && owner_->scene()->invokes().pending(this, method);
}

bool Component::isInvoking() const {
  return isInvoking({});
}

namespace {
struct MethodFinder final : Reflector {
  std::string_view wanted;
  bool found = false;
  ArgKind kind = ArgKind::None;
  BoundCall call;
  bool wantsMethods() const override { return true; }
  void field(std::string_view, FieldPtr) override {}
  void boundMethod(std::string_view name, ArgKind k, const BoundCall& fn) override {
    // The first entry with the name wins if reflect() lists it twice.
    if (found || name != wanted) return;
    found = true;
    kind = k;
    call = fn;
  }
};
}  // namespace

bool Component::findOperation(std::string_view method, BoundCall& call, ArgKind& kind) {
  MethodFinder finder;
  finder.wanted = method;
  reflect(finder);
  if (!finder.found) {
    Log::write(std::string(typeName()) + " on " + (owner_ ? owner_->path() : "?") +
               " has no operation " + std::string(method));
    return false;
  }
  // The outputs are written only on success, so a caller must not use them after false.
  call = finder.call;
  kind = finder.kind;
  return true;
}

bool Component::callMethod(std::string_view method, const Arg& arg) {
  BoundCall call;
  ArgKind kind;
  if (!findOperation(method, call, kind)) return false;
  if (kind == ArgKind::None) {
    call(arg);  // an argument given to an operation without one is ignored
    return true;
  }
  Arg converted;
  if (!coerceArg(arg, kind, converted)) {
    Log::write(std::string(typeName()) + "." + std::string(method) + " takes " + argKindName(kind) +
               ", not the argument given");
    return false;
  }
  call(converted);
  return true;
}

}  // namespace od
