/*
 * Keeps each scene object's pose relative to its parent and derives the world pose from it on
 * demand. A write to a local value marks the transform and its subtree stale, and the next world
 * read rebuilds the cache from the topmost stale ancestor down. World-space setters first convert
 * their argument into the parent's frame, because the local pose is the only one stored for good.
 * The hierarchy half keeps parent pointers in step with the sibling lists, which for parentless
 * objects belong to the scene.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace od {

namespace {
// The scene's list of roots plays the parent's children list for parentless objects.
std::vector<Transform*>* siblingsOf(Transform& t) {
  // Null here means the caller must use the parent's own child list, so callers test parent_
  // first. A root outside any scene has no list either, which they have to allow for.
  if (t.parent()) return nullptr;
  Scene* scene = t.gameObject().scene();
  return scene ? &scene->rootTransforms() : nullptr;
}
}  // namespace

std::weak_ptr<const void> Transform::token() const {
  return owner_.token();
}

void Transform::setLocalRotation(const glm::quat& q) {
  const glm::quat n = glm::normalize(q);
  // The comparison is exact and comes after normalising, so q and -q, though the same turn, count
  // as a change.
  if (n == localRotation_) return;
  localRotation_ = n;
  invalidate();
}
glm::vec3 Transform::localEulerAngles() const {
  return Math::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  const glm::quat q = Math::euler(degrees);
  if (q == localRotation_) return;
  localRotation_ = q;
  invalidate();
}

namespace {
// Shared by every transform, so a stamp is never handed out twice.
std::uint64_t lastStamp = 0;
}  // namespace

void Transform::invalidateChildren() {
  for (Transform* c : children_) c->invalidate();
}

void Transform::refresh() const {
  // Local matrix T * R * S, built column by column.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.f), glm::vec4(r[1] * localScale_.y, 0.f),
                  glm::vec4(r[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
  if (parent_) {
    // Refreshes a stale parent first, and through it the whole chain above, so a fresh transform
    // never sits under a stale one.
    const World& p = parent_->world();
    world_.matrix = p.matrix * local;
    world_.rotation = glm::normalize(p.rotation * localRotation_);
    // A plain per-axis product that ignores rotation: under a turned, unevenly scaled parent only
    // the matrix carries the resulting skew.
    world_.lossyScale = p.lossyScale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  // Stamps are given per refresh, not per write, so several writes between two reads use up one.
  world_.stamp = ++lastStamp;
  stale_ = false;
}

glm::vec3 Transform::eulerAngles() const {
  return Math::toEuler(rotation());
}

void Transform::setPosition(const glm::vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
  // The world rotation is parent * local, so the local one is inverse(parent) * q.
  const glm::quat local =
      glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : glm::normalize(q));
  if (local == localRotation_) return;
  localRotation_ = local;
  invalidate();
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(Math::euler(degrees));
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
void Transform::setForward(const glm::vec3& dir) {
  setRotation(Math::lookRotation(dir));
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Needs a non-zero scale on every axis up the chain, since otherwise the matrix has no inverse.
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(world().matrix * glm::vec4(p, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  // Step by step rather than through the inverted matrix: a zero scale maps to 0, not NaN.
  glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
  // Undoes T * R * S in reverse: position, then rotation, then scale. For an unrotated root at x =
  // 1 with scale 2, world x = 5 becomes 4, then 2.
  glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
  return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::transformVector(const glm::vec3& v) const {
  // The zero w leaves out the translation, which transformPoint keeps with its w of 1.
  return glm::vec3(world().matrix * glm::vec4(v, 0.f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // In Self space the delta is turned but not scaled, so (0, 0, 1) on a root of scale 5 still
  // moves it one world unit.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat q = Math::euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes and needs no parent; on the left it
  // turns about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAboutAxis(const glm::vec3& axis, float degrees, Space space) {
  if (glm::length(axis) < Math::Epsilon) return;
  const glm::quat q = Math::angleAxis(degrees, axis);  // normalises the axis
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < Math::Epsilon) return;
  glm::quat q = Math::angleAxis(degrees, glm::normalize(axis));
  // Swings the offset from the point, then turns the object by the same amount. Half a turn about
  // y around (2, 0, 0) takes an object from the origin to (4, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 dir = worldPoint - position();
  // A target at this very position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < Math::Epsilon) return;
  setRotation(Math::lookRotation(dir, worldUp));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
  lookAt(target.position(), worldUp);
}

void Transform::detachFromParent() {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : siblingsOf(*this);
  if (list) {
    auto it = std::remove(list->begin(), list->end(), this);
    // Anything else means a parent and its children disagree, and one of them will dangle.
    OD_ASSERT(list->end() - it == 1, "a transform is not once among its parent's children");
    list->erase(it, list->end());
  }
  // Cleared only after the list was chosen by it. The transform is now in no list, and its cache
  // is not marked stale: both are left to the caller.
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Parenting under one's own descendant would make a cycle: refuse it.
  if (newParent && newParent->isChildOf(*this)) return;
  // The other scene would free the parent, or this child, under the other's feet.
  if (newParent && !OD_VERIFY(newParent->owner_.scene() == owner_.scene(),
                              "setParent: " + owner_.path() + " cannot be a child of " +
                                  newParent->owner_.path() + " in another scene"))
    return;
  // The world pose must be read before detaching, while the old parent still defines it.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();

  detachFromParent();
  // Set before the list is picked below, because siblingsOf goes by the current parent.
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else if (auto* roots = siblingsOf(*this))
    roots->push_back(this);

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
    // A zero parent scale cannot be divided out, so the world scale is kept as the local one.
    // Otherwise world 2 under parent 4 gives 0.5.
    auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : v; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Even where the pose came out the same: a new parent is a new chain to follow.
  invalidateTree();
  // Comes last, so the owner sees the finished hierarchy and pose.
  owner_.onParentChanged();
}

std::size_t Transform::getSiblingIndex() const {
  const std::vector<Transform*>* list =
      parent_ ? &parent_->children_ : siblingsOf(const_cast<Transform&>(*this));
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return static_cast<std::size_t>(it - list->begin());
}

void Transform::setSiblingIndex(std::size_t index) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : siblingsOf(*this);
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 1 gives B,
  // A, C, and any index past 2 puts it last.
  index = std::min(index, list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::setAsLastSibling() {
  // The cast wraps to the largest size_t, which the clamp turns into the end of the list.
  setSiblingIndex(static_cast<std::size_t>(-1));
}
void Transform::setAsFirstSibling() {
  setSiblingIndex(0);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/Body//Cap/" finds the same as "Body/Cap", and an empty path
    // returns this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name == part) {
        // The first sibling of that name wins, with no going back: if it lacks the rest of the
        // path, a later namesake is not tried.
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace od
