#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace od {

class Component;
class Scene;

// A scene object: name, tag, layer, activity, a transform and the components attached to it.
// Objects are created through a Scene (or GameObject::Create for the active one), which owns them.
class GameObject final : public Object {
  // First, near the object's start: the frame reads it for almost every component.
  Transform transform_{*this};

 public:
  explicit GameObject(std::string objectName = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see Layers

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }
  void setLayer(int l) { layer = (l >= 0 && l < 32) ? l : 0; }

  // Components. Added to a live, active object, a component wakes and is enabled at once.
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
  }
  Component* addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* getComponent(std::string_view typeName) const;

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDoomed(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDoomed(*c)) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  // "/Root/Child" path from the scene root, for messages and the dump.
  std::string path() const;

  // Lookups in the active scene.
  static GameObject* create(std::string objectName);
  static GameObject* find(std::string_view nameOrPath);  // active objects only
  static GameObject* findWithTag(std::string_view tag);  // first active object with the tag
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  // Destruction happens at the end of the frame; until then the object still answers.
  static void destroy(GameObject* object);
  static void destroy(Component* component);
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren<T>(out, includeInactive);
  }
  static bool isDoomed(const Component& c);
  void onParentChanged();
  // Recomputes activeInHierarchy here and below, running the callbacks of every change.
  void refreshActivation();

  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;    // being freed by the scene right now
  std::size_t slot_ = 0;  // index in the scene's object list
};

}  // namespace od
