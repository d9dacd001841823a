#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {}

Scene::~Scene() {
  tearDown();
}

GameObject* Scene::createObject(std::string objectName, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(objectName));
  GameObject* go = owned.get();
  go->scene_ = this;
  go->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    roots_.push_back(&go->transform_);
  }
  go->refreshActivation();
  return go;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

GameObject* Scene::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* root : roots_) {
    if (root->gameObject().name != first) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    if (Transform* t = root->find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* go = findPath(nameOrPath);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  for (const auto& go : objects_)
    if (go && go->activeInHierarchy() && !go->destroyPending() && go->name == nameOrPath)
      return go.get();
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& go : objects_)
    if (go && go->activeInHierarchy() && !go->destroyPending() && go->tag == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go && go->activeInHierarchy() && !go->destroyPending() && go->tag == tag)
      out.push_back(go.get());
  return out;
}

void Scene::activate() {
  if (live_) return;
  live_ = true;
  std::vector<Transform*> roots = roots_;
  for (Transform* t : roots) t->gameObject().refreshActivation();
}

void Scene::tearDown() {
  routines_.clear();
  invokes_.clear();
  if (live_) {
    live_ = false;
    for (Transform* t : std::vector<Transform*>(roots_)) t->gameObject().refreshActivation();
    for (Component* c : components_)
      if (c && c->awoken_) c->onDestroy();
  }
  routines_.clear();  // OnDisable/OnDestroy may have started some
  invokes_.clear();
  pendingStart_.clear();
  doomedObjects_.clear();
  doomedComponents_.clear();
  components_.clear();
  roots_.clear();
  objects_.clear();
  liveObjects_ = 0;
}

void Scene::registerComponent(Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
}

void Scene::runPendingStarts() {
  // Starts queued by a Start run in the same pass, in order.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->running_) continue;
    c->started_ = true;
    c->start();
  }
  // Those still disabled are queued again when enabled.
  pendingStart_.clear();
}

void Scene::fixedUpdate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->running_ && c->started_) c->fixedUpdate();
  }
}

void Scene::update() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->running_ && c->started_) c->update();
  }
}

void Scene::lateUpdate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->running_ && c->started_) c->lateUpdate();
  }
}

void Scene::markDestroy(GameObject* go) {
  if (go->destroyPending_) return;
  go->destroyPending_ = true;
  doomedObjects_.emplace_back(go);
}

void Scene::markDestroy(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  doomedComponents_.emplace_back(c);
}

void Scene::endOfFrame() {
  // OnDestroy may destroy more; loop until nothing is left.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) destroyNow(go);
  }
  if (needsCompact_) compact();
}

void Scene::destroyComponentNow(Component* c) {
  if (c->running_) {
    c->running_ = false;
    c->onDisable();
  }
  if (c->awoken_) c->onDestroy();
  routines_.stopOwner(c);
  invokes_.cancel(c, {});
  components_[c->slot_] = nullptr;
  needsCompact_ = true;
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);  // frees it; Refs to it read null from here on
}

void Scene::destroyNow(GameObject* go) {
  // Deactivate the subtree first so OnDisable runs everywhere before any OnDestroy.
  go->refreshActivation();
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&go->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    if (o->activeInHierarchy_) o->refreshActivation();
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyPending_) {
        c->destroyPending_ = true;
        c->onDestroy();
      }
  go->transform_.detachFromParent();
  // Children before parents, so no freed transform is reached through a child.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    routines_.stopObject(o);
    for (auto& c : o->components_) {
      invokes_.cancel(c.get(), {});
      components_[c->slot_] = nullptr;
    }
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    std::size_t slot = o->slot_;
    objects_[slot].reset();
    --liveObjects_;
  }
  needsCompact_ = true;
}

void Scene::compact() {
  needsCompact_ = false;
  std::size_t n = 0;
  for (auto& go : objects_)
    if (go) {
      go->slot_ = n;
      objects_[n++] = std::move(go);
    }
  objects_.resize(n);
  n = 0;
  for (Component* c : components_)
    if (c) {
      c->slot_ = n;
      components_[n++] = c;
    }
  components_.resize(n);
}

}  // namespace od
