#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Math.h"

namespace od {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object and its place in the hierarchy. Frame: y up,
// left-handed (forward +z, right +x); Euler angles in degrees, read back in [0, 360).
//
// The world pose (matrix, rotation, lossy scale) is cached and recomputed on the first read
// after this transform's or an ancestor's local pose or parent changed. The cache is filled
// from const getters, so a transform is read and written on one thread (the game's).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  std::weak_ptr<const void> token() const;  // the owner's: a transform lives as long as it

  // Local pose, relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  // Writing the value a field already holds changes nothing, the change stamp included.
  void setLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    invalidate();
  }
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    invalidate();
  }
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World pose, from the cache.
  glm::vec3 position() const { return glm::vec3(world().matrix[3]); }
  glm::quat rotation() const { return world().rotation; }
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const { return world().lossyScale; }
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setEulerAngles(const glm::vec3& degrees);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void setForward(const glm::vec3& dir);

  glm::mat4 localToWorldMatrix() const { return world().matrix; }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 transformVector(const glm::vec3& v) const;  // rotation and scale

  void translate(const glm::vec3& delta, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Any axis length but zero; a unit axis in the object's own space (or a root's) takes an
  // inline path, since spinning things call it every frame.
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self) {
    const float len2 = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    if ((space == Space::Self || !parent_) && std::abs(len2 - 1.f) <= 1e-4f) {
      if (degrees == 0.f) return;
      const float half = degrees * (Math::Deg2Rad * 0.5f);
      const float s = std::sin(half);
      const glm::quat q(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
      // Both factors are unit: one Newton step, (3 - |r|^2) / 2, brings the product back to
      // unit length without a square root.
      glm::quat r = space == Space::Self ? localRotation_ * q : q * localRotation_;
      r *= (3.f - glm::dot(r, r)) * 0.5f;
      localRotation_ = r;
      invalidate();
      return;
    }
    rotateAboutAxis(axis, degrees, space);
  }
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
  void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

  // Tells whether the world pose may have moved since an earlier look. It differs from every
  // value it returned before once this transform's or an ancestor's local position, rotation or
  // scale was changed, or once this transform or an ancestor was reparented; it stays equal
  // while none of that happened. A setter given the value the field holds and a turn by 0
  // degrees change nothing; sibling order, activity and components do not count. A world
  // setter stores a local value, which rounding may change even for the same world pose, and
  // any other turn counts as a change. Values only grow, are never 0 and are never shared by
  // two transforms, so a caller can keep 0 for "never looked". Reading it brings the cached
  // world pose up to date.
  std::uint64_t changeStamp() const { return world().stamp; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the local pose is recomputed); false keeps the local.
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* getChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t getSiblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsLastSibling();
  void setAsFirstSibling();
  Transform& root();
  bool isChildOf(const Transform& other) const;  // true for itself too
  // Child by path relative to this transform ("Body/Cap"); nullptr when missing.
  Transform* find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;
  void detachFromParent();
  void rotateAboutAxis(const glm::vec3& axis, float degrees, Space space);
  // Marks this transform and its subtree out of date. A stale transform has only stale
  // descendants (a child is refreshed after its parent), so an already stale one stops here.
  void invalidate() {
    if (stale_) return;
    stale_ = true;
    if (!children_.empty()) invalidateChildren();
  }
  void invalidateTree() {
    stale_ = true;
    if (!children_.empty()) invalidateChildren();
  }
  void invalidateChildren();

  struct World {
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lossyScale{1.f};
    std::uint64_t stamp = 0;
  };
  const World& world() const {
    if (stale_) refresh();
    return world_;
  }
  void refresh() const;

  // What a per-frame write touches comes first, within one cache line.
  GameObject& owner_;
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localPosition_{0.f};
  glm::vec3 localScale_{1.f};
  mutable bool stale_ = true;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable World world_;
};

}  // namespace od
