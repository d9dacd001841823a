/*
 * Keeps each object's activity in step with its own flag, its parent and its scene, and runs the
 * component callbacks that follow from a change. Setting the flag or changing the parent leads to
 * refreshActivation(), which handles this object and then its children. Creation, lookup and
 * destruction are passed on to the scene.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Env.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  kill();
}

// Defined here because the header's templates see Component only as a declared name.
bool GameObject::isDoomed(const Component& c) {
  return !c.alive();
}

void GameObject::setActive(bool active) {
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
  // An object whose own flag is on still counts as inactive under an inactive parent, in a scene
  // that is not live, or once marked for destruction.
  bool now = activeSelf_ && parentActive && scene_ && scene_->live() && !destroyPending_;
  // With no change here the callbacks are skipped, but the children are still visited below.
  if (now != activeInHierarchy_) {
    // Stored before the callbacks, so they see the new state and a nested change can be noticed in
    // the loop.
    activeInHierarchy_ = now;
    // Index loops: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (activeInHierarchy_ != now)
        break;  // a callback flipped us back; that call finished the job
      if (now) {
        if (!c->awoken_) {
          c->awoken_ = true;
          c->awake();
        }
        // Checked after awake(), which may have disabled the component, deactivated the object or
        // already caused onEnable() through setEnabled().
        if (c->enabled_ && !c->running_ && activeInHierarchy_) {
          c->running_ = true;
          c->onEnable();
          if (!c->started_) scene_->queueStart(c);
        }
      } else if (c->running_) {
        c->running_ = false;
        c->onDisable();
      }
    }
    // Routines end with the object's activity; disabling a single component does not reach this.
    if (!now && scene_) scene_->routines().stopObject(this);
  }
  // Children follow; copy since callbacks may reparent.
  std::vector<Transform*> children = transform_.children();
  // A child that a callback moved elsewhere is skipped, as it no longer depends on this object.
  for (Transform* child : children)
    if (child->parent() == &transform_) child->gameObject().refreshActivation();
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner must be set before registration and callbacks, since the component's accessors
  // dereference it.
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_) scene_->registerComponent(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->awake();
    if (c->enabled_ && activeInHierarchy_ && !c->running_) {
      c->running_ = true;
      c->onEnable();
      if (!c->started_) scene_->queueStart(c);
    }
  }
  return c;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  // Matches the exact type name in order of attachment; unlike the template version, it does not
  // find a subclass by its base.
  for (const auto& c : components_)
    if (c->alive() && typeName == c->typeName()) return c.get();
  return nullptr;
}

std::string GameObject::path() const {
  std::string out = "/" + name;
  // Built from the leaf up: "/Gun" becomes "/Hand/Gun", then "/Player/Hand/Gun".
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    out = "/" + t->gameObject().name + out;
  return out;
}

GameObject* GameObject::create(std::string objectName) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->createObject(std::move(objectName)) : nullptr;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->find(nameOrPath) : nullptr;
}

GameObject* GameObject::findWithTag(std::string_view t) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->findWithTag(t) : nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view t) {
  Scene* scene = Env::scenes().activeScene();
  return scene ? scene->findGameObjectsWithTag(t) : std::vector<GameObject*>{};
}

void GameObject::destroy(GameObject* object) {
  // Null, or an object that belongs to no scene, is ignored.
  if (object && object->scene_) object->scene_->markDestroy(object);
}

void GameObject::destroy(Component* component) {
  if (component && component->owner_ && component->owner_->scene_)
    component->owner_->scene_->markDestroy(component);
}

}  // namespace od
