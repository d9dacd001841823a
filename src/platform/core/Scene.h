#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeQueue.h"
#include "platform/core/RoutineScheduler.h"

namespace od {

class Time;

// One loaded scene: owns its objects, their components, their routines and delayed calls.
// Objects are built first; activate() then makes the scene live (Awake/OnEnable in file order).
class Scene {
 public:
  explicit Scene(std::string sceneName = "Untitled");
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex = -1;

  GameObject* createObject(std::string objectName, Transform* parent = nullptr);
  std::vector<Transform*>& rootTransforms() { return roots_; }
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return liveObjects_; }

  // "/A/B" from the scene root, whatever the activity; nullptr when missing.
  GameObject* findPath(std::string_view path) const;
  // A name, or a path with '/': active objects only.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  bool live() const { return live_; }
  void activate();
  // Runs OnDisable and OnDestroy of every component and frees everything.
  void tearDown();

  // The engine's frame, in this order.
  void runPendingStarts();
  void fixedUpdate();
  void update();
  void lateUpdate();
  void endOfFrame();  // deferred destruction

  RoutineScheduler& routines() { return routines_; }
  InvokeQueue& invokes() { return invokes_; }

 private:
  friend class GameObject;
  friend class Component;

  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void queueStart(Component* c) { pendingStart_.emplace_back(c); }
  void markDestroy(GameObject* go);
  void markDestroy(Component* c);
  void destroyNow(GameObject* go);
  void destroyComponentNow(Component* c);
  void compact();

  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; freed slots are null
  std::size_t liveObjects_ = 0;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // creation order; freed slots are null
  // Per frame pass (fixed step, frame, after-frame), the components whose class has that
  // callback, in creation order; freed slots are null.
  std::vector<Component*> passes_[3];
  bool needsCompact_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  RoutineScheduler routines_;
  InvokeQueue invokes_;
};

}  // namespace od
