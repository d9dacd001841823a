/*
 * Turns velocity, force and sleep calls on a component into calls on its Bullet body. Enabling
 * registers the component with the physics world, which may build the body later; the calls here
 * go through live(), which asks for that build when it is still pending. While there is no body,
 * getters answer from the remembered velocities or the Transform, velocity setters keep their
 * value, and forces are dropped. A kinematic body follows its Transform, so set velocities and
 * forces are not passed to it.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/Env.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace od {

namespace {
btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (registry_ >= 0) Env::physics().remove(*this);
}

void Rigidbody::awake() {
  // Zero, negative, infinite and NaN masses all fail this test, so a mass of 0 becomes 0.0001.
  if (std::isfinite(mass) && mass > 0.f) return;
  Log::write("Rigidbody on " + gameObject().path() + ": mass must be above 0; using 0.0001");
  mass = 1e-4f;
}

void Rigidbody::onEnable() {
  Env::physics().add(*this);
}

void Rigidbody::onDisable() {
  Env::physics().remove(*this);
}

btRigidBody* Rigidbody::live() const {
  // An unregistered component has no pending body to build. sync() can fill in body_, so it is
  // read again afterwards, and callers still check for null.
  if (registry_ < 0) return nullptr;
  if (!body_) Env::physics().sync();
  return body_;
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* b = live();
  return b ? gl(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  // Stored before live(), which may build the body on the spot, and kept as the answer of
  // velocity() while there is none.
  velocity_ = v;
  velocitySet_ = true;
  if (btRigidBody* b = live(); b && !isKinematic) {
    b->setLinearVelocity(bt(v));
    b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = live();
  return b ? gl(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = live(); b && !isKinematic) {
    b->setAngularVelocity(bt(w));
    b->activate(true);
  }
}

glm::vec3 Rigidbody::position() const {
  btRigidBody* b = live();
  return b ? gl(b->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  btRigidBody* b = live();
  if (!b) return transform().rotation();
  btQuaternion q = b->getWorldTransform().getRotation();
  // glm's constructor takes w first.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  // One test covers three components: a NaN or infinity in one of them makes the sum non-finite
  // too.
  if (!std::isfinite(force.x + force.y + force.z)) {
    Log::write("Rigidbody on " + gameObject().path() +
               ": AddForce with a non-finite force ignored");
    return;
  }
  btRigidBody* b = live();
  if (!b || isKinematic) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(bt(force));
      break;
    case ForceMode::Acceleration:
      b->applyCentralForce(bt(force * mass));
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(bt(force));
      velocitySet_ = true;
      break;
    case ForceMode::VelocityChange:
      // Writing the velocity directly bypasses the linear factor that Bullet applies to forces and
      // impulses, so it is multiplied in here.
      b->setLinearVelocity(b->getLinearVelocity() + bt(force) * b->getLinearFactor());
      velocitySet_ = true;
      break;
  }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (!std::isfinite(torque.x + torque.y + torque.z)) return;
  btRigidBody* b = live();
  if (!b || isKinematic) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(bt(torque));
      break;
    case ForceMode::Acceleration:
      b->applyTorque(bt(torque * mass));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(bt(torque));
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + bt(torque) * b->getAngularFactor());
      break;
  }
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = live()) b->activate(true);
}

void Rigidbody::sleep() {
  btRigidBody* b = live();
  if (!b || isKinematic) return;
  // Cleared first, so the body does not resume its old motion when something wakes it.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
  velocitySet_ = true;
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = live();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace od
