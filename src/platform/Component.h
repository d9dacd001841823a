#pragma once
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Reflector.h"
#include "platform/Routine.h"

namespace od {

class Collider;
struct Collision;

// Declares a component class's registered type name. Use inside the class body.
#define OD_COMPONENT(Name)                        \
 public:                                          \
  static constexpr const char* kTypeName = #Name; \
  const char* typeName() const override {         \
    return kTypeName;                             \
  }

// A small behaviour attached to a scene object. Callback order for one component:
//   Awake (once, when its object is first active in the hierarchy)
//   OnEnable (each time it becomes enabled and active) / OnDisable (each time it stops being so)
//   Start (once, before its first frame, only while enabled)
//   FixedUpdate (each physics step), Update (each frame), LateUpdate (after every Update)
//   OnDestroy (when it or its object is destroyed, if it ever woke)
// A disabled component or one on an inactive object gets no step or frame calls.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  virtual const char* typeName() const = 0;
  // Lists the public fields and bindable operations, once, for every tool that needs them.
  virtual void reflect(Reflector& r) { (void)r; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name; }
  const std::string& tag() const { return owner_->tag; }
  bool CompareTag(std::string_view t) const { return owner_->tag == t; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return running_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Timed routines, stopped when the object is deactivated or destroyed (not on disable).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed and repeating calls of an operation listed in reflect(), in game time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Calls an operation listed in reflect() by name. False (and one log line) when there is none
  // or the argument does not fit.
  bool CallMethod(std::string_view method, const Arg& arg = {});

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& c) { (void)c; }
  virtual void OnCollisionStay(const Collision& c) { (void)c; }
  virtual void OnCollisionExit(const Collision& c) { (void)c; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyPending_ = false;
  std::size_t slot_ = 0;  // index in the scene's component list
};

}  // namespace od

#include "platform/RefImpl.h"
