#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace od {

namespace {
// The scene's list of roots plays the parent's children list for parentless objects.
std::vector<Transform*>* siblingsOf(Transform& t) {
  if (t.parent()) return nullptr;
  Scene* scene = t.gameObject().scene();
  return scene ? &scene->rootTransforms() : nullptr;
}
}  // namespace

std::weak_ptr<const void> Transform::token() const {
  return owner_.token();
}

void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
}
glm::vec3 Transform::localEulerAngles() const {
  return Math::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = Math::euler(degrees);
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const {
  return Math::toEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

void Transform::setRotation(const glm::quat& q) {
  localRotation_ =
      glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : glm::normalize(q));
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

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  glm::vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->transformPoint(local) : local;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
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
  glm::vec3 local = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->transformVector(local) : local;
}

void Transform::translate(const glm::vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat q = Math::euler(eulerDegrees);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  if (glm::length(axis) < Math::Epsilon) return;
  glm::quat q = Math::angleAxis(degrees, glm::normalize(axis));
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < Math::Epsilon) return;
  glm::quat q = Math::angleAxis(degrees, glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 dir = worldPoint - position();
  if (glm::length(dir) < Math::Epsilon) return;
  setRotation(Math::lookRotation(dir, worldUp));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
  lookAt(target.position(), worldUp);
}

void Transform::detachFromParent() {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : siblingsOf(*this);
  if (list) list->erase(std::remove(list->begin(), list->end(), this), list->end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Parenting under one's own descendant would make a cycle: refuse it.
  if (newParent && newParent->isChildOf(*this)) return;
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();

  detachFromParent();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else if (auto* roots = siblingsOf(*this))
    roots->push_back(this);

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
    auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : v; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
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
  index = std::min(index, list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::setAsLastSibling() {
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
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace od
