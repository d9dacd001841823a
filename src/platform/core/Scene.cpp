/*
 * Holds a scene's objects and components in creation order and drives them from activation through
 * the frame passes to destruction. Objects, components and frame passes are arrays, and what they
 * hold remembers its own index in them. Removal therefore writes null into the slot instead of
 * shifting the array, so loops and stored indices survive callbacks that destroy things.
 * Destruction requests are queued as Refs and carried out by endOfFrame, which closes the gaps
 * once the queues are empty. Callbacks may re-enter the scene almost anywhere, which is why lists
 * are copied, moved out or walked by index.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Assert.h"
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
  // The index has to be taken before the push, while size() still names the slot the object is
  // about to get.
  go->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  if (parent && !OD_VERIFY(parent->gameObject().scene() == this,
                           "createObject: " + go->name + " cannot be a child of " +
                               parent->gameObject().path() + " in another scene; made a root"))
    parent = nullptr;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    roots_.push_back(&go->transform_);
  }
  // Comes last, when the object is already linked to its parent or listed as a root.
  go->refreshActivation();
  return go;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

// For "/A/B" the leading slash is dropped, "A" is matched against the roots and "B" is looked up
// below the match. Roots may share a name: if the first "A" has no "B", the next "A" is tried. An
// empty path, or one made of slashes alone, gives null.
GameObject* Scene::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  // Without a slash, substr(0, npos) yields the whole path, so a single name needs no case of its
  // own.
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
  // The first match in creation order wins. Objects already marked for destruction are passed over
  // although they still exist until the end of the frame.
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
  // Works on a copy, because callbacks run from here may add or remove roots. Objects they create
  // get their own refresh in createObject.
  std::vector<Transform*> roots = roots_;
  for (Transform* t : roots) t->gameObject().refreshActivation();
}

// A scene that was never activated skips the callbacks and is just freed. Calling this again, as
// the destructor may after an explicit call, finds live_ false and empty lists.
void Scene::tearDown() {
  routines_.clear();
  invokes_.clear();
  if (live_) {
    live_ = false;
    for (Transform* t : std::vector<Transform*>(roots_)) t->gameObject().refreshActivation();
    // OnDestroy may register more components, so the size is read again on each turn. Setting
    // destroyed_ before the call keeps a component from getting a second OnDestroy.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->onDestroy();
      }
    }
  }
  routines_.clear();  // OnDisable/OnDestroy may have started some
  invokes_.clear();
  pendingStart_.clear();
  doomedObjects_.clear();
  doomedComponents_.clear();
  // The lists of plain pointers are emptied before objects_ frees what they point at.
  components_.clear();
  for (auto& pass : passes_) pass.clear();
  roots_.clear();
  objects_.clear();
  liveObjects_ = 0;
}

namespace {
// These values index passes_, so their order must match the has[] array in registerComponent.
enum Pass { kFixedPass, kFramePass, kLatePass };

// Asks for two addresses 64 bytes apart, so that more than the first cache line of the object is
// fetched. A prefetch is a hint and does not fault.
void prefetch(const void* p) {
  __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(p) + 64);
}

// Index loop: a callback may add components (appended, and not started yet). Components and
// their objects are scattered over the heap, so the loop fetches a few ahead: the component,
// and once that has arrived, its object's transform, which nearly every callback reads.
template <class Call>
void runPass(const std::vector<Component*>& list, Call call) {
  // With 8, the turn at i = 0 requests component 16, and the turn at i = 8 reads that component to
  // request its transform, which is then used at i = 16.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + 2 * kAhead < list.size())
      if (const Component* next = list[i + 2 * kAhead]) prefetch(next);
    if (i + kAhead < list.size())
      if (const Component* next = list[i + kAhead]) prefetch(&next->transform());
    Component* c = list[i];
    if (c && c->isActiveAndEnabled() && c->started()) call(c);
  }
}
}  // namespace

// A component enters just the passes whose callback its class has: one with nothing but update()
// is put in passes_[1] and gets no slot in the other two.
void Scene::registerComponent(Component* c) {
  c->slot_ = static_cast<std::uint32_t>(components_.size());
  components_.push_back(c);
  const FrameCalls calls = c->frameCalls();
  const bool has[3] = {calls.fixedUpdate, calls.update, calls.lateUpdate};
  for (int p = 0; p < 3; ++p)
    if (has[p]) {
      c->passSlot_[p] = static_cast<std::uint32_t>(passes_[p].size());
      passes_[p].push_back(c);
    }
}

void Scene::unregisterComponent(Component* c) {
  // A slot that names someone else would leave a freed component in a list the frame walks.
  OD_ASSERT(c->slot_ < components_.size() && components_[c->slot_] == c,
            "component list slot out of step");
  components_[c->slot_] = nullptr;
  for (int p = 0; p < 3; ++p)
    if (c->passSlot_[p] != Component::kNoSlot) {
      OD_ASSERT(c->passSlot_[p] < passes_[p].size() && passes_[p][c->passSlot_[p]] == c,
                "frame pass slot out of step");
      passes_[p][c->passSlot_[p]] = nullptr;
    }
  needsCompact_ = true;
}

void Scene::runPendingStarts() {
  // Starts queued by a Start run in the same pass, in order.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    // A Start may grow the queue and move its storage, hence the index loop and the plain pointer.
    // The Ref reads null if the component was freed after it was queued.
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->running_) continue;
    OD_ASSERT(c->awoken_, "Start before Awake");
    // Set before the call, so another queue entry for the same component is skipped.
    c->started_ = true;
    c->start();
  }
  // Those still disabled are queued again when enabled.
  pendingStart_.clear();
}

void Scene::fixedUpdate() {
  runPass(passes_[kFixedPass], [](Component* c) { c->fixedUpdate(); });
}

void Scene::update() {
  runPass(passes_[kFramePass], [](Component* c) { c->update(); });
}

void Scene::lateUpdate() {
  runPass(passes_[kLatePass], [](Component* c) { c->lateUpdate(); });
}

void Scene::markDestroy(GameObject* go) {
  // The flag keeps an object from being queued twice when it is destroyed repeatedly in one frame.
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
    // The queue is moved to a local because callbacks append to the member while this batch runs.
    // The clear() afterwards gives the moved-from vector a known empty state.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) destroyNow(go);
  }
  // Waits until the queues are drained, so slots do not shift while components are being
  // unregistered.
  if (needsCompact_) compact();
}

void Scene::destroyComponentNow(Component* c) {
  if (c->running_) {
    c->running_ = false;
    c->onDisable();
  }
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->onDestroy();
  }
  // Follows the callbacks, which may have started routines or delayed calls of their own.
  // Unregistering needs the slots stored in the component, so it precedes the erase.
  routines_.stopOwner(c);
  invokes_.cancel(c, {});
  unregisterComponent(c);
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);  // frees it; Refs to it read null from here on
}

void Scene::destroyNow(GameObject* go) {
  // Everything below `go` goes with it, also what OnDisable or OnDestroy attach below a dying
  // object meanwhile, and what they move out from under it (it already had its OnDestroy):
  // nothing is left pointing at a freed transform.
  std::vector<GameObject*> doomed;
  // Lists a parent before its children: for A with children B and C, it pushes C then B and so
  // collects A, B, C. Objects already dying are not listed again but are still walked through,
  // which finds children attached to them later.
  auto gather = [&doomed](GameObject* root) {
    std::vector<Transform*> stack{&root->transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* o = &t->gameObject();
      if (!o->dying_) {
        o->dying_ = true;
        o->destroyPending_ = true;
        doomed.push_back(o);
      }
      for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
  };
  gather(go);
  // Works in rounds. If three objects are gathered and an OnDestroy attaches a fourth below one of
  // them, the gather at the end appends it and the next round handles index 3 alone. The loop ends
  // when a round adds nothing.
  for (std::size_t done = 0; done < doomed.size();) {
    const std::size_t end = doomed.size();
    // Deactivate first so OnDisable runs everywhere before any OnDestroy.
    for (std::size_t i = done; i < end; ++i)
      if (doomed[i]->activeInHierarchy_) doomed[i]->refreshActivation();
    for (std::size_t i = done; i < end; ++i) {
      auto& list = doomed[i]->components_;
      for (std::size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k].get();
        if (c->awoken_ && !c->destroyed_) {
          c->destroyPending_ = true;
          c->destroyed_ = true;
          c->onDestroy();
        }
      }
    }
    done = end;
    for (std::size_t i = 0; i < done; ++i) gather(doomed[i]);
  }
  for (GameObject* o : doomed) {
    Transform* parent = o->transform_.parent_;
    // An object whose parent is dying too keeps its link for now; those links are dropped together
    // in the loop below.
    if (!parent || !parent->gameObject().dying_) o->transform_.detachFromParent();
    for (Transform* child : o->transform_.children_)
      OD_ASSERT(child->gameObject().dying_, "a child outlives its destroyed parent");
  }
  // Children before parents, so no freed transform is reached through a child.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    GameObject* o = *it;
    routines_.stopObject(o);
    for (auto& c : o->components_) {
      OD_ASSERT(!c->awoken_ || c->destroyed_, "a woken component freed without OnDestroy");
      invokes_.cancel(c.get(), {});
      unregisterComponent(c.get());
    }
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    objects_[o->slot_].reset();
    --liveObjects_;
  }
  needsCompact_ = true;
}

// Packs the lists in place and keeps creation order: [A, null, C] becomes [A, C] and C's slot
// changes from 2 to 1. The write index never passes the read index. Before the first gap an entry
// is moved onto itself, which leaves a unique_ptr unchanged.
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
      c->slot_ = static_cast<std::uint32_t>(n);
      components_[n++] = c;
    }
  components_.resize(n);
  for (int p = 0; p < 3; ++p) {
    n = 0;
    for (Component* c : passes_[p])
      if (c) {
        c->passSlot_[p] = static_cast<std::uint32_t>(n);
        passes_[p][n++] = c;
      }
    passes_[p].resize(n);
  }
}

}  // namespace od
