#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
  void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

  // Tells whether the world pose may have moved since an earlier look. It differs from every
  // value it returned before once this transform's or an ancestor's local position, rotation or
  // scale was set to a different value (world setters store a local value, which rounding may
  // change even for the same world pose), or once this transform or an ancestor was reparented;
  // it stays equal while none of that happened (sibling order, activity and components do not
  // count). Values only grow, are never 0 and are never shared by two transforms, so a caller
  // can keep 0 for "never looked". Reading it brings the cached world pose up to date.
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
  // Marks this transform and its subtree out of date. A stale transform has only stale
  // descendants (a child is refreshed after its parent), so an already stale one stops here.
  void invalidate() {
    if (!stale_) invalidateTree();
  }
  void invalidateTree();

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

  GameObject& owner_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable World world_;
  mutable bool stale_ = true;
};

}  // namespace od
