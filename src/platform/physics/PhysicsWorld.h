#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace od {

class CharacterController;
class Collider;
class Joint;
class Rigidbody;
class VehicleController;

// The rigid-body simulation (Bullet) behind every Collider, Rigidbody, Joint and
// VehicleController. It steps once per engine fixed step, so at time scale 0 it stands still.
// Each step: what changed since the last one reaches Bullet, and nothing else is touched (shapes
// and bodies that came or went, a size, trigger flag, scale or parent that changed, body settings,
// static and kinematic shapes whose Transforms moved); the world is stepped; dynamic bodies write
// their poses back; then trigger and collision events go to the components of both objects (and
// of the parent carrying the Rigidbody) that override those callbacks: enters and stays in the
// order Bullet lists its contacts, then the character capsules' touches, then the exits. Who
// listens is read once a step, as the contacts are gathered: a component added during the events
// hears from the next step on. A shape that stops taking part (disabled, deactivated, destroyed)
// ends its contacts at once: the other side gets its exit event then, the leaving side gets none.
// Shapes and bodies that come are built at the next step or query.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(float dt);
  // Places interpolating bodies between their last two poses; alpha in [0, 1].
  void interpolate(float alpha);
  // Builds whatever changed since the last step; queries and body calls do it themselves.
  void sync();

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // `ignore`, when given, is a shape the ray passes through (a controller probing around itself).
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit* hit, int layerMask, bool hitTriggers, const Collider* ignore = nullptr);
  // Sweeps the controller's capsule from `from` to `to` (capsule centres) against solid shapes.
  // On a hit: the fraction of the way that is free and the surface normal.
  bool sweep(const CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
             float& fraction, glm::vec3& normal);
  // Moves the controller's own shape to where its Transform now is.
  void place(const CharacterController& controller);

  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void add(Joint& j);
  void remove(Joint& j);
  void add(VehicleController& v);
  void remove(VehicleController& v);

  int bodyCount() const;        // simulated objects, for tests and tools
  std::uint64_t steps() const;  // steps taken so far

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace od
