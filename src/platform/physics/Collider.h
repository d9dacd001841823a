#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btCollisionShape;

namespace od {

class Rigidbody;
struct PhysicsEntry;

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
};

// The base of every physics shape. It takes part in the simulation while it is enabled and its
// object is active; its object's layer decides which ray casts see it. A trigger reports bodies
// entering, staying in and leaving it instead of stopping them. A change to its size, its
// trigger flag, its object's scale or parent is taken up at the next step.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // World-space box around the shape as the object stands now. The base turns the corners of
  // the local box; round shapes answer for themselves.
  virtual Bounds bounds() const;
  int layer() const { return gameObject().layer; }
  // The body this shape moves with: a Rigidbody on its object or on a parent; nullptr when static
  // or moved by hand.
  Rigidbody* attachedRigidbody() const;

  void onEnable() final;
  void onDisable() final;

  // Shape data in world units for the physics world: the centre in the object's frame and the
  // half extents of the axis-aligned box the shape fills in that frame (before rotation).
  virtual glm::vec3 shapeCenter() const = 0;
  virtual glm::vec3 localHalfExtents() const = 0;
  // The numbers the shape is built from, compared each step so that a script changing a size
  // rebuilds this shape alone.
  struct ShapeKey {
    std::array<float, 8> values{};
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;
  // A new Bullet shape of this kind for an object of `scale` (the physics world owns it).
  virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const = 0;
  // Where the shape's centre stands in the world and how it is turned.
  virtual void shapePose(glm::vec3& position, glm::quat& rotation) const;
  // A shape moved by hand on its own (the character capsule) rather than carried by a body: it
  // never joins a Rigidbody, and reports the velocity of its last move (units/s).
  virtual bool movedByHand() const { return false; }
  virtual glm::vec3 handVelocity() const { return glm::vec3(0.f); }
  // How far off its surface a shape moved by hand still touches what it stopped against (m).
  virtual float touchReach() const { return 0.f; }

 private:
  friend class PhysicsWorld;
  int registry_ = -1;              // index in the physics world's list, -1 when not taking part
  PhysicsEntry* entry_ = nullptr;  // the Bullet object it is part of; null until it is built
};

}  // namespace od
