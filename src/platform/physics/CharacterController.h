#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace od {

// An upright capsule moved by hand: move() slides it along walls and floors instead of through
// them, climbs steps up to `stepOffset` and slopes up to `slopeLimit` degrees. It does not fall
// on its own: the caller adds gravity to the motion. It sets off triggers like any body, and
// collides like one: what it stands on or walks against (static shapes and kinematic bodies)
// and it itself hear onCollisionEnter, Stay and Exit while it touches them; dynamic bodies it
// pushes through the solver like any kinematic body.
class CharacterController final : public Collider {
  OD_COMPONENT(CharacterController)
 public:
  glm::vec3 center{0.f};  // offset from the object's position, world axes
  float radius = 0.5f;
  float height = 2.f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.f;
  float skinWidth = 0.02f;

  void reflect(Reflector& r) override {
    r.field("center", center);
    r.field("radius", radius);
    r.field("height", height);
    r.field("stepOffset", stepOffset);
    r.field("slopeLimit", slopeLimit);
    r.field("skinWidth", skinWidth);
  }
  void awake() override;

  // Moves by `motion` (world units), stopping at and sliding along solid, non-trigger shapes.
  void move(const glm::vec3& motion);
  // Moves at `speed` units per second across the ground (its y is ignored), falling under the
  // world's gravity while not grounded. Returns isGrounded().
  bool simpleMove(const glm::vec3& speed);
  bool isGrounded() const { return grounded_; }
  glm::vec3 velocity() const { return velocity_; }

  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 localHalfExtents() const override {
    return {radius, std::max(height * 0.5f, radius), radius};
  }
  // Upright whatever its object's rotation and scale: centred at the position plus `center`.
  Bounds bounds() const override;
  ShapeKey shapeKey() const override {
    return {{center.x, center.y, center.z, radius, height, skinWidth}};
  }
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
  void shapePose(glm::vec3& position, glm::quat& rotation) const override;
  bool movedByHand() const override { return true; }
  glm::vec3 handVelocity() const override { return velocity_; }
  // A move stops a skin short of what it meets.
  float touchReach() const override { return skinWidth; }

 private:
  // One sweep of the capsule along `dir` (unit) for up to `dist`; how far it got and what it met.
  bool cast(const glm::vec3& from, const glm::vec3& dir, float dist, float& moved,
            glm::vec3& normal) const;
  struct Outcome {
    glm::vec3 position{0.f};
    bool landed = false;
    glm::vec3 ground{0.f, 1.f, 0.f};
  };
  Outcome attempt(const glm::vec3& start, const glm::vec3& motion, float climb) const;
  // Whether a steep landing of a climb from `start` is the lip of a walkable top no higher
  // than stepOffset, rather than a slope or a wall.
  bool onStepEdge(const glm::vec3& start, const Outcome& out) const;

  bool grounded_ = false;
  float fallSpeed_ = 0.f;
  glm::vec3 velocity_{0.f};
};

}  // namespace od
