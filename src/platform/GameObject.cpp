/*
 * Keeps a scene object's activation state and drives its components' wake, enable and disable
 * callbacks from it. Activation changes funnel into refreshActivation, which works out the
 * effective state, updates the components and then passes the change down to the children.
 * AddComponent runs the same sequence for a component that joins an already active object. Lookups
 * and destruction are handed to the scene, and Start calls are queued there rather than made here.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Env.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace od {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  kill();
}

bool GameObject::isDoomed(const Component& c) {
  return !c.alive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation();
}

void GameObject::onParentChanged() {
  refreshActivation();
}

void GameObject::refreshActivation() {
  Transform* parent = transform_.parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  // The object's own flag is not enough: with activeSelf_ true under an inactive parent the result
  // is false. A scene that is not live, or a pending destruction, also forces false.
  bool now = activeSelf_ && parentActive && scene_ && scene_->live() && !destroyPending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Index loops: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (activeInHierarchy_ != now)
        break;  // a callback flipped us back; that call finished the job
      if (now) {
        if (!c->awoken_) {
          // Set before the callback, so a nested refresh started from Awake does not wake the
          // component twice.
          c->awoken_ = true;
          c->Awake();
        }
        // Tested after Awake, which may have disabled the component or deactivated the object.
        if (c->enabled_ && !c->running_ && activeInHierarchy_) {
          c->running_ = true;
          c->OnEnable();
          if (!c->started_) scene_->queueStart(c);
        }
      } else if (c->running_) {
        c->running_ = false;
        c->OnDisable();
      }
    }
    if (!now && scene_) scene_->routines().stopObject(this);
  }
  // Children follow; copy since callbacks may reparent.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children)
    if (child->parent() == &transform_) child->gameObject().refreshActivation();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  // The scene knows the component before Awake runs. On an inactive object Awake waits for
  // refreshActivation.
  if (scene_) scene_->registerComponent(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->running_) {
      c->running_ = true;
      c->OnEnable();
      if (!c->started_) scene_->queueStart(c);
    }
  }
  return c;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  // The first living match in the order of adding wins.
  for (const auto& c : components_)
    if (c->alive() && typeName == c->typeName()) return c.get();
  return nullptr;
}

std::string GameObject::path() const {
  std::string out = "/" + name;
  // Prepends each ancestor, so hand under arm under body gives /body/arm/hand.
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    out = "/" + t->gameObject().name + out;
  return out;
}

GameObject* GameObject::Create(std::string objectName) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->CreateObject(std::move(objectName)) : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->FindWithTag(t) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->FindGameObjectsWithTag(t) : std::vector<GameObject*>{};
}

void GameObject::Destroy(GameObject* object) {
  // Only marks the object; null or an object without a scene is ignored.
  if (object && object->scene_) object->scene_->markDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component && component->owner_ && component->owner_->scene_)
    component->owner_->scene_->markDestroy(component);
}

}  // namespace od
