#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflector.h"
#include "platform/core/Routine.h"

namespace od {

class Collider;
struct Collision;

// Which of the per-step and per-frame callbacks a component class overrides. The scene visits a
// component only in the passes it has a callback for.
struct FrameCalls {
  bool fixedUpdate = true;
  bool update = true;
  bool lateUpdate = true;
};

// Declares a component class's registered type name. Use inside the class body. It also tells
// the scene, from the class itself, which frame callbacks the class (or a base) overrides; a
// subclass that does not declare itself again is visited in every pass, since its own
// overrides are unknown here.
#define OD_COMPONENT(Name)                                                                  \
 public:                                                                                    \
  static constexpr const char* kTypeName = #Name;                                           \
  const char* typeName() const override {                                                   \
    return kTypeName;                                                                       \
  }                                                                                         \
  ::od::FrameCalls frameCalls() const override {                                            \
    using Self = std::remove_cvref_t<decltype(*this)>;                                      \
    return typeid(*this) == typeid(Self) ? ::od::frameCallsOf<Self>() : ::od::FrameCalls{}; \
  }

// A small behaviour attached to a scene object. Callback order for one component:
//   awake (once, when its object is first active in the hierarchy)
//   onEnable (each time it becomes enabled and active) / onDisable (each time it stops being so)
//   start (once, before its first frame, only while enabled)
//   fixedUpdate (each physics step), update (each frame), lateUpdate (after every Update)
//   onDestroy (when it or its object is destroyed, if it ever woke)
// A disabled component or one on an inactive object gets no step or frame calls.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  virtual const char* typeName() const = 0;
  // OD_COMPONENT fills this in; a class without it is visited in every pass.
  virtual FrameCalls frameCalls() const { return {}; }
  // Lists the public fields and bindable operations, once, for every tool that needs them.
  virtual void reflect(Reflector& r) { (void)r; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name; }
  const std::string& tag() const { return owner_->tag; }
  bool compareTag(std::string_view t) const { return owner_->tag == t; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return running_; }
  bool started() const { return started_; }

  template <class T>
  T* getComponent() const {
    return owner_->getComponent<T>();
  }

  // Timed routines, stopped when the object is deactivated or destroyed (not on disable).
  RoutineHandle startCoroutine(Routine routine);
  void stopCoroutine(RoutineHandle handle);
  void stopAllCoroutines();

  // Delayed and repeating calls of an operation listed in reflect(), in game time.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

  // Calls an operation listed in reflect() by name. False (and one log line) when there is none
  // or the argument does not fit.
  bool callMethod(std::string_view method, const Arg& arg = {});
  // Looks an operation listed in reflect() up once, to call it later without another lookup.
  // False (and the same log line) when there is none. The call is only valid while this
  // component lives.
  bool findOperation(std::string_view method, BoundCall& call, ArgKind& kind);

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerStay(Collider& other) { (void)other; }
  virtual void onTriggerExit(Collider& other) { (void)other; }
  virtual void onCollisionEnter(const Collision& c) { (void)c; }
  virtual void onCollisionStay(const Collision& c) { (void)c; }
  virtual void onCollisionExit(const Collision& c) { (void)c; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyPending_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  // 32-bit indices keep the base small, so a subclass's first fields share its cache line.
  std::uint32_t slot_ = 0;  // index in the scene's component list
  // Index in the scene's list of each frame pass (fixed step, frame, after-frame); kNoSlot
  // where the class has no callback for it.
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
  std::uint32_t passSlot_[3] = {kNoSlot, kNoSlot, kNoSlot};
};

// A callback counts as overridden when naming it through T finds a declaration other than
// Component's own. Where it cannot be named from here (hidden, overloaded, not public) the
// pass keeps visiting the class, which is always safe.
template <class T>
constexpr FrameCalls frameCallsOf() {
  using Plain = void (Component::*)();
  FrameCalls f;
  if constexpr (requires { &T::fixedUpdate; })
    f.fixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), Plain>;
  if constexpr (requires { &T::update; }) f.update = !std::is_same_v<decltype(&T::update), Plain>;
  if constexpr (requires { &T::lateUpdate; })
    f.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), Plain>;
  return f;
}

}  // namespace od

#include "platform/core/RefImpl.h"
