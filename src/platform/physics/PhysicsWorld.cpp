#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace od {

namespace {

btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat gl(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform pose(const glm::vec3& p, const glm::quat& q) {
  return btTransform(bt(q), bt(p));
}

// Contacts this far apart still count as touching: resting bodies hover by about this much.
constexpr float kTouchSlop = 0.01f;

// What a character capsule touches: the solid shapes, other than dynamic bodies (whose contacts
// come from the solver), within its reach. A probe of the capsule grown by the reach is tested
// against the world; each point is reported on the other shape, normal towards the capsule.
class TouchProbe final : public btCollisionWorld::ContactResultCallback {
 public:
  struct Touch {
    Collider* other;
    ContactPoint point;
  };
  TouchProbe(const btCollisionObject& probe, const PhysicsEntry& self, const btVector3& centre,
             float reach, std::vector<Touch>& out)
      : probe_(probe), self_(self), centre_(centre), reach_(reach), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override;

 private:
  const btCollisionObject& probe_;
  const PhysicsEntry& self_;
  btVector3 centre_;
  float reach_;
  std::vector<Touch>& out_;
};

}  // namespace

// One simulated Bullet object and the components behind it.
struct PhysicsEntry {
  enum class Kind { Solo, Body, Controller };
  Kind kind = Kind::Solo;
  Ref<Collider> collider;               // Solo and Controller
  Ref<Rigidbody> body;                  // Body; for a Solo trigger under a body, that body
  std::vector<Ref<Collider>> children;  // Body: compound child index -> collider
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionObject> object;
  bool trigger = false;
  bool mover = false;    // moves on its own: a body or a controller
  bool dynamic = false;  // simulated, not kinematic
  glm::vec3 writtenPos{0.f}, prevPos{0.f}, currPos{0.f};
  glm::quat writtenRot{1, 0, 0, 0}, prevRot{1, 0, 0, 0}, currRot{1, 0, 0, 0};
  glm::vec3 preStepVelocity{0.f};  // for the relative speed of a collision
  bool kinematicBuilt = false;
  float massBuilt = 0.f;

  bool single = false;  // a body of one centred shape, simulated without a compound around it
  // Controller: its capsule grown by its reach, to find what it touches.
  std::unique_ptr<btCollisionShape> probeShape;
  std::unique_ptr<btCollisionObject> probe;
  bool carGravity = false;  // a car's chassis: its vehicle applies gravity, not the solver

  Collider* colliderFor(int childIndex) const {
    if (kind != Kind::Body) return collider.get();
    if (single) return children.empty() ? nullptr : children.front().get();
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
    return children[childIndex].get();
  }
  Rigidbody* attached() const { return body.get(); }
};

namespace {

PhysicsEntry* entryOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

bool TouchProbe::needsCollision(btBroadphaseProxy* proxy) const {
  const PhysicsEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
  return e && e != &self_ && !e->trigger && !e->dynamic &&
         e->kind != PhysicsEntry::Kind::Controller;
}

btScalar TouchProbe::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                     int i0, const btCollisionObjectWrapper* w1, int, int i1) {
  const bool probeFirst = w0->getCollisionObject() == &probe_;
  const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
  PhysicsEntry* e = entryOf(other->getCollisionObject());
  Collider* c = e ? e->colliderFor(probeFirst ? i1 : i0) : nullptr;
  // Bullet hands over points up to its contact threshold apart; only overlaps of the probe count.
  if (!c || cp.getDistance() > 0) return 0;
  // Of the two witness points, the other shape's is the one nearer the capsule's centre (the
  // probe reaches past it); the normal points from it towards the capsule.
  const btVector3 a = cp.getPositionWorldOnA(), b = cp.getPositionWorldOnB();
  const btVector3 onOther = (a - centre_).length2() < (b - centre_).length2() ? a : b;
  btVector3 n = cp.m_normalWorldOnB;
  if (n.dot(centre_ - onOther) < 0) n = -n;
  ContactPoint p;
  p.point = gl(onOther);
  p.normal = gl(n);
  p.separation = cp.getDistance() + reach_;
  out_.push_back({c, p});
  return 0;
}

// Which pairs Bullet should look at: solid pairs need a simulated body, trigger pairs a mover.
bool pairWanted(const PhysicsEntry* a, const PhysicsEntry* b) {
  if (!a || !b || a == b) return false;
  if (a->attached() && a->attached() == b->attached()) return false;
  if (a->trigger || b->trigger) return a->mover || b->mover;
  return a->dynamic || b->dynamic;
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return pairWanted(entryOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                      entryOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
  }
};

class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->isActive() && !b->isActive()) return false;
    return pairWanted(entryOf(a), entryOf(b));
  }
};

bool samePose(const glm::vec3& a, const glm::quat& qa, const glm::vec3& b, const glm::quat& qb) {
  return glm::length(a - b) < 1e-4f && std::abs(glm::dot(qa, qb)) > 1.f - 1e-6f;
}

bool taking(const Collider* c) {
  return c && c->isActiveAndEnabled() && c->gameObject().scene() && c->gameObject().scene()->live();
}

// What a car's wheels stand on: the nearest solid shape on their layers, never the car itself, a
// trigger volume or a character capsule.
class WheelRays final : public btVehicleRaycaster {
 public:
  WheelRays(btCollisionWorld& world, const PhysicsEntry& self, int mask)
      : world_(world), self_(self), mask_(mask) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Closest cb(self_, mask_);
    world_.rayTest(from, to, cb);
    if (!cb.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, cb.m_closestHitFraction);
    result.m_hitNormalInWorld = cb.normal.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return cb.hit;
  }

 private:
  struct Closest final : btCollisionWorld::RayResultCallback {
    Closest(const PhysicsEntry& self, int mask) : self(self), mask(mask) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      PhysicsEntry* e = entryOf(r.m_collisionObject);
      if (!e || e == &self || e->trigger || e->kind == PhysicsEntry::Kind::Controller)
        return m_closestHitFraction;
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = e->colliderFor(child);
      if (!c || !taking(c) || !((mask >> c->layer()) & 1)) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      hit = e;
      normal = normalInWorld
                   ? r.m_hitNormalLocal
                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
    const PhysicsEntry& self;
    int mask;
    PhysicsEntry* hit = nullptr;
    btVector3 normal{0, 1, 0};
  };

  btCollisionWorld& world_;
  const PhysicsEntry& self_;
  int mask_;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  glm::vec3 gravity{0.f, -9.81f, 0.f};

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;
  std::vector<VehicleController*> vehicles;
  struct Car {
    VehicleController* controller;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btActionInterface> action;
  };
  std::vector<Car> cars;
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  bool dirty = false;

  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    std::uint64_t seen = 0;
  };
  struct PairHash {
    std::size_t operator()(const std::pair<Collider*, Collider*>& k) const {
      return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
  };
  std::unordered_map<std::pair<Collider*, Collider*>, Pair, PairHash> pairs;
  struct Event {
    enum Type { Enter, Stay, Exit } type;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // normals towards a
  };

  std::vector<TouchProbe::Touch> touches;  // scratch for collectTouches
  std::uint64_t stepCount = 0;             // steps that looked for events
  std::uint64_t steps = 0;
  bool purgeNeeded = false;

  Impl() {
    world.setGravity(bt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
  ~Impl() { teardown(); }

  void teardown() {
    for (Car& car : cars) {
      car.controller->readWheels();
      car.controller->vehicle_ = nullptr;
      world.removeAction(car.action.get());
    }
    cars.clear();
    for (auto& c : constraints) world.removeConstraint(c.get());
    constraints.clear();
    for (Joint* j : joints) j->constraint_ = nullptr;
    for (auto& e : entries) {
      if (e->kind == PhysicsEntry::Kind::Body) {
        auto* rb = static_cast<btRigidBody*>(e->object.get());
        if (Rigidbody* owner = e->body.get(); owner && owner->body_ == rb) {
          owner->velocity_ = gl(rb->getLinearVelocity());
          owner->angularVelocity_ = gl(rb->getAngularVelocity());
          owner->body_ = nullptr;
          owner->entry_ = nullptr;
        }
        world.removeRigidBody(rb);
      } else {
        world.removeCollisionObject(e->object.get());
      }
      if (Collider* c = e->collider.get(); c && c->entry_ == e.get()) c->entry_ = nullptr;
      for (auto& child : e->children)
        if (Collider* c = child.get(); c && c->entry_ == e.get()) c->entry_ = nullptr;
    }
    entries.clear();
  }

  static Rigidbody* bodyOf(const Collider& c) {
    if (c.entry_) return c.entry_->body.get();
    return c.attachedRigidbody();
  }

  // Every component of the objects an event about `c` goes to: its own object, and the parent
  // carrying its body when that is another object.
  // Plain pointers are safe here: components are only freed at the end of a frame.
  static std::vector<Component*> listeners(Collider& c) {
    std::vector<Component*> out;
    auto collect = [&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (const auto& comp : go.components()) out.push_back(comp.get());
    };
    collect(c.gameObject());
    if (Rigidbody* rb = bodyOf(c); rb && &rb->gameObject() != &c.gameObject())
      collect(rb->gameObject());
    return out;
  }

  Rigidbody* findBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->registry_ >= 0) return rb;
    return nullptr;
  }

  void build() {
    teardown();
    dirty = false;
    std::unordered_map<Rigidbody*, PhysicsEntry*> byBody;
    for (Rigidbody* rb : bodies) {
      auto e = std::make_unique<PhysicsEntry>();
      e->kind = PhysicsEntry::Kind::Body;
      e->body = rb;
      e->mover = true;
      e->dynamic = !rb->isKinematic;
      e->kinematicBuilt = rb->isKinematic;
      e->massBuilt = rb->mass;
      e->shapes.push_back(std::make_unique<btCompoundShape>());
      rb->entry_ = e.get();
      byBody[rb] = e.get();
      entries.push_back(std::move(e));
    }
    for (Collider* c : colliders) {
      const bool byHand = c->movedByHand();
      Rigidbody* rb = byHand ? nullptr : findBody(*c);
      if (rb && !c->isTrigger) {
        PhysicsEntry* e = byBody[rb];
        auto* compound = static_cast<btCompoundShape*>(e->shapes.front().get());
        const Transform& bt0 = rb->transform();
        glm::vec3 p;
        glm::quat q;
        c->shapePose(p, q);
        glm::quat inv = glm::inverse(bt0.rotation());
        auto shape = c->createShape(c->transform().lossyScale());
        compound->addChildShape(pose(inv * (p - bt0.position()), inv * q), shape.get());
        e->shapes.push_back(std::move(shape));
        e->children.emplace_back(c);
        c->entry_ = e;
        continue;
      }
      auto e = std::make_unique<PhysicsEntry>();
      e->kind = byHand ? PhysicsEntry::Kind::Controller : PhysicsEntry::Kind::Solo;
      e->collider = c;
      e->body = rb;
      e->trigger = c->isTrigger;
      e->mover = byHand || rb;
      e->shapes.push_back(c->createShape(c->transform().lossyScale()));
      e->object = std::make_unique<btCollisionObject>();
      e->object->setCollisionShape(e->shapes.front().get());
      int flags =
          byHand ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      e->object->setCollisionFlags(flags);
      e->object->setActivationState(DISABLE_DEACTIVATION);
      e->object->setUserPointer(e.get());
      if (byHand) makeProbe(*e, *c);
      glm::vec3 p;
      glm::quat q;
      c->shapePose(p, q);
      e->object->setWorldTransform(pose(p, q));
      world.addCollisionObject(e->object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
      c->entry_ = e.get();
      entries.push_back(std::move(e));
    }
    for (auto& [rb, e] : byBody) makeBody(*rb, *e);
    for (Joint* j : joints) makeJoint(*j);
    for (VehicleController* v : vehicles) makeVehicle(*v);
  }

  void makeVehicle(VehicleController& v) {
    Rigidbody* rb = v.getComponent<Rigidbody>();
    if (!rb || !rb->body_ || rb->isKinematic || !rb->entry_) return;
    auto rays = std::make_unique<WheelRays>(world, *rb->entry_, v.groundMask);
    Car car{&v, std::move(rays), nullptr};
    car.action = v.createVehicle(*rb, *rb->body_, *car.rays);
    world.addAction(car.action.get());
    cars.push_back(std::move(car));
    rb->entry_->carGravity = true;
    applySettings(*rb, *rb->body_);
  }

  // The capsule grown by how far it still touches, plus the slop resting bodies get.
  static void makeProbe(PhysicsEntry& e, const Collider& c) {
    auto* capsule = static_cast<btCapsuleShape*>(e.shapes.front().get());
    const float reach = c.touchReach() + kTouchSlop;
    e.probeShape = std::make_unique<btCapsuleShape>(capsule->getRadius() + reach,
                                                    2.f * capsule->getHalfHeight());
    e.probe = std::make_unique<btCollisionObject>();
    e.probe->setCollisionShape(e.probeShape.get());
  }

  // Adds the contacts of every character capsule with what it touches to this step's pairs.
  void collectTouches(std::vector<Event>& events) {
    for (auto& e : entries) {
      if (e->kind != PhysicsEntry::Kind::Controller || !e->probe) continue;
      Collider* self = e->collider.get();
      if (!taking(self) || self->isTrigger) continue;
      const btTransform& at = e->object->getWorldTransform();
      e->probe->setWorldTransform(at);
      touches.clear();
      TouchProbe probe(*e->probe, *e, at.getOrigin(), self->touchReach() + kTouchSlop, touches);
      world.contactTest(e->probe.get(), probe);
      // Points come one at a time, each shape's together: one event per shape touched.
      for (std::size_t i = 0; i < touches.size();) {
        Collider* other = touches[i].other;
        std::vector<ContactPoint> contacts;
        for (; i < touches.size() && touches[i].other == other; ++i)
          contacts.push_back(touches[i].point);
        if (other == self || other->isTrigger) continue;
        track(self, other, false, std::move(contacts), events);
      }
    }
  }

  void makeBody(Rigidbody& rb, PhysicsEntry& e) {
    auto* compound = static_cast<btCompoundShape*>(e.shapes.front().get());
    btCollisionShape* shape = compound;
    // The common case, one shape centred on its body, skips the compound's extra work.
    if (compound->getNumChildShapes() == 1) {
      const btTransform& t = compound->getChildTransform(0);
      if (t.getOrigin().length2() < 1e-10f && std::abs(t.getRotation().w()) > 1.f - 1e-6f) {
        shape = compound->getChildShape(0);
        e.single = true;
      }
    }
    float mass = rb.isKinematic ? 0.f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) {
      if (compound->getNumChildShapes() > 0)
        shape->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass) * 0.1f;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose(rb.transform().position(), rb.transform().rotation());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&e);
    if (rb.isKinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      body->setLinearVelocity(bt(rb.velocity_));
      body->setAngularVelocity(bt(rb.angularVelocity_));
    }
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    applySettings(rb, *body);
    e.writtenPos = e.prevPos = e.currPos = rb.transform().position();
    e.writtenRot = e.prevRot = e.currRot = rb.transform().rotation();
    rb.body_ = body.get();
    e.object = std::move(body);
  }

  void applySettings(const Rigidbody& rb, btRigidBody& body) {
    const bool solverGravity =
        rb.useGravity && !rb.isKinematic && !(rb.entry_ && rb.entry_->carGravity);
    body.setGravity(solverGravity ? bt(gravity) : btVector3(0, 0, 0));
    int k = rb.constraints;
    body.setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                   k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                   k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                    k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                    k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    float sleepSpeed = std::sqrt(2.f * std::max(rb.sleepThreshold, 0.f));
    body.setSleepingThresholds(sleepSpeed, sleepSpeed);
    body.setDamping(std::clamp(rb.drag * 0.02f, 0.f, 1.f),
                    std::clamp(rb.angularDrag * 0.02f, 0.f, 1.f));
  }

  void makeJoint(Joint& j) {
    auto* own = j.getComponent<Rigidbody>();
    if (!own || !own->body_) {
      if (!j.warned_)
        Log::write(std::string(j.typeName()) + " on " + j.gameObject().path() +
                   ": no Rigidbody on its object; the joint does nothing");
      j.warned_ = true;
      return;
    }
    Rigidbody* other = otherSide(j, own);
    btRigidBody* a = own->body_;
    btRigidBody* b = other ? other->body_ : nullptr;
    // Tied to another side than the frame was taken for: the load is held where it is now.
    if (j.framed_ && !framedFor(j, other)) j.framed_ = false;
    glm::vec3 pa = own->transform().position();
    glm::quat qa = own->transform().rotation();
    glm::vec3 pb = b ? other->transform().position() : glm::vec3(0.f);
    glm::quat qb = b ? other->transform().rotation() : glm::quat(1, 0, 0, 0);
    if (!j.framed_) {
      // This body's frame seen from the other side, kept for every later rebuild.
      j.otherRotation_ = glm::inverse(qb) * qa;
      j.otherPosition_ = glm::inverse(qb) * (pa - pb);
      j.framed_ = true;
      j.framedWith_ = other;
      j.framedToBody_ = other != nullptr;
    }
    std::unique_ptr<btTypedConstraint> made =
        j.createConstraint(*a, b, own->transform().lossyScale());
    world.addConstraint(made.get(), true);
    j.constraint_ = made.get();
    constraints.push_back(std::move(made));
  }

  // The body a joint ties its own to: its connected body while that is simulated, else none
  // (the world).
  static Rigidbody* otherSide(const Joint& j, const Rigidbody* own) {
    Rigidbody* other = j.connectedBody.get();
    return other && other->body_ && other != own ? other : nullptr;
  }
  static bool framedFor(const Joint& j, const Rigidbody* other) {
    return j.framedToBody_ == (other != nullptr) && j.framedWith_.get() == other;
  }

  // A joint whose connected body was changed since it was built is tied to the new one now.
  void repointJoints() {
    for (Joint* j : joints) {
      if (!j->constraint_) continue;
      const Rigidbody* own = j->getComponent<Rigidbody>();
      if (!own || framedFor(*j, otherSide(*j, own))) continue;
      auto it = std::find_if(constraints.begin(), constraints.end(),
                             [&](const auto& c) { return c.get() == j->constraint_; });
      if (it != constraints.end()) {
        world.removeConstraint(it->get());
        constraints.erase(it);
      }
      j->constraint_ = nullptr;
      makeJoint(*j);
    }
  }

  void placeStatics() {
    for (auto& e : entries) {
      if (e->kind == PhysicsEntry::Kind::Body) {
        Rigidbody* rb = e->body.get();
        if (!rb) continue;
        auto* body = static_cast<btRigidBody*>(e->object.get());
        if (rb->isKinematic != e->kinematicBuilt || rb->mass != e->massBuilt) {
          dirty = true;
          continue;
        }
        applySettings(*rb, *body);
        e->preStepVelocity = gl(body->getLinearVelocity());
        glm::vec3 p = rb->transform().position();
        glm::quat q = rb->transform().rotation();
        if (rb->isKinematic) {
          body->setWorldTransform(pose(p, q));
        } else if (!samePose(p, q, e->writtenPos, e->writtenRot)) {
          // Moved by hand since the last step: the body goes there.
          body->setWorldTransform(pose(p, q));
          body->setInterpolationWorldTransform(pose(p, q));
          body->activate(true);
          e->prevPos = e->currPos = e->writtenPos = p;
          e->prevRot = e->currRot = e->writtenRot = q;
        }
        continue;
      }
      Collider* c = e->collider.get();
      if (!c) continue;
      glm::vec3 p;
      glm::quat q;
      c->shapePose(p, q);
      e->object->setWorldTransform(pose(p, q));
    }
  }

  void writeBack() {
    for (auto& e : entries) {
      if (e->kind != PhysicsEntry::Kind::Body || !e->dynamic) continue;
      Rigidbody* rb = e->body.get();
      if (!rb) continue;
      auto* body = static_cast<btRigidBody*>(e->object.get());
      const btTransform& t = body->getWorldTransform();
      glm::vec3 p = gl(t.getOrigin());
      glm::quat q = gl(t.getRotation());
      e->prevPos = e->currPos;
      e->prevRot = e->currRot;
      e->currPos = p;
      e->currRot = q;
      rb->transform().setPositionAndRotation(p, q);
      e->writtenPos = rb->transform().position();
      e->writtenRot = rb->transform().rotation();
    }
  }

  // Speeds from before the step: by now the solver has already stopped what hit.
  static glm::vec3 velocityAt(const Collider* c) {
    if (c && c->entry_ && c->entry_->kind == PhysicsEntry::Kind::Body)
      return c->entry_->preStepVelocity;
    if (!c) return glm::vec3(0.f);
    if (Rigidbody* rb = c->attachedRigidbody()) return rb->velocity();
    return c->handVelocity();
  }

  void deliver(const Event& ev) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (ev.type != Event::Exit && (!taking(a) || !taking(b))) return;
    if (!a || !b) return;
    auto send = [&](Collider& self, Collider& other, bool flip) {
      if (ev.trigger) {
        for (Component* c : listeners(self)) {
          if (!c->gameObject().activeInHierarchy()) continue;
          if (ev.type == Event::Enter)
            c->onTriggerEnter(other);
          else if (ev.type == Event::Stay)
            c->onTriggerStay(other);
          else
            c->onTriggerExit(other);
        }
        return;
      }
      Collision col;
      col.collider = &other;
      col.rigidbody = bodyOf(other);
      col.gameObject = &other.gameObject();
      col.relativeVelocity = velocityAt(&other) - velocityAt(&self);
      for (ContactPoint cp : ev.contacts) {
        if (flip) cp.normal = -cp.normal;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        col.contacts.push_back(cp);
      }
      for (Component* c : listeners(self)) {
        if (!c->gameObject().activeInHierarchy()) continue;
        if (ev.type == Event::Enter)
          c->onCollisionEnter(col);
        else if (ev.type == Event::Stay)
          c->onCollisionStay(col);
        else
          c->onCollisionExit(col);
      }
    };
    send(*a, *b, false);
    if (ev.a.get() && ev.b.get()) send(*b, *a, true);
  }

  void collectEvents() {
    purge();
    ++stepCount;
    std::vector<Event> events;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int points = m->getNumContacts();
      if (points == 0) continue;
      PhysicsEntry* ea = entryOf(m->getBody0());
      PhysicsEntry* eb = entryOf(m->getBody1());
      if (!ea || !eb) continue;
      const btManifoldPoint& first = m->getContactPoint(0);
      Collider* a = ea->colliderFor(first.m_index0);
      Collider* b = eb->colliderFor(first.m_index1);
      if (!a || !b || a == b) continue;
      bool trigger = a->isTrigger || b->isTrigger;
      float limit = trigger ? 0.f : kTouchSlop;
      std::vector<ContactPoint> contacts;
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > limit) continue;
        ContactPoint cp;
        cp.point = (gl(pt.getPositionWorldOnA()) + gl(pt.getPositionWorldOnB())) * 0.5f;
        cp.normal = gl(pt.m_normalWorldOnB);  // from b towards a
        cp.separation = pt.getDistance();
        contacts.push_back(cp);
      }
      if (contacts.empty()) continue;
      track(a, b, trigger, std::move(contacts), events);
    }
    collectTouches(events);
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.seen == stepCount) {
        ++it;
        continue;
      }
      events.push_back(Event{Event::Exit, it->second.trigger, it->second.a, it->second.b, {}});
      it = pairs.erase(it);
    }
    for (const Event& ev : events) deliver(ev);
  }

  // This step's contact of a and b (normals towards a): an enter when new, else a stay.
  void track(Collider* a, Collider* b, bool trigger, std::vector<ContactPoint> contacts,
             std::vector<Event>& events) {
    bool swap = std::less<Collider*>()(b, a);
    auto key = swap ? std::make_pair(b, a) : std::make_pair(a, b);
    auto [it, fresh] = pairs.try_emplace(key);
    if (it->second.seen == stepCount) return;  // another manifold of the same pair
    it->second.seen = stepCount;
    if (fresh) {
      it->second.a = a;
      it->second.b = b;
      it->second.trigger = trigger;
    }
    Event ev{fresh ? Event::Enter : Event::Stay, trigger, Ref<Collider>(a), Ref<Collider>(b),
             trigger ? std::vector<ContactPoint>{} : std::move(contacts)};
    events.push_back(std::move(ev));
  }

  // Ends every contact of a shape that stops taking part; the other side hears of it now.
  void dropPairs(Collider& c) {
    // A scene being torn down takes all its shapes at once and hears nothing: forget its
    // contacts in one sweep later instead of searching them shape by shape.
    Scene* home = c.gameObject().scene();
    if (!home || !home->live()) {
      purgeNeeded = true;
      return;
    }
    purge();
    std::vector<Event> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->first.first != &c && it->first.second != &c) {
        ++it;
        continue;
      }
      Collider* other = it->first.first == &c ? it->first.second : it->first.first;
      Ref<Collider> otherRef = it->second.a.get() == other ? it->second.a : it->second.b;
      if (otherRef.get() == other && taking(other))
        exits.push_back(Event{Event::Exit, it->second.trigger, otherRef, Ref<Collider>(&c), {}});
      it = pairs.erase(it);
    }
    for (const Event& ev : exits) deliverOneSided(ev);
  }

  template <class T>
  static void enlist(std::vector<T*>& list, T& item) {
    if (item.registry_ >= 0) return;
    item.registry_ = static_cast<int>(list.size());
    list.push_back(&item);
  }
  template <class T>
  static void delist(std::vector<T*>& list, T& item) {
    int i = item.registry_;
    if (i < 0) return;
    list[i] = list.back();
    list[i]->registry_ = i;
    list.pop_back();
    item.registry_ = -1;
  }

  void purge() {
    if (!purgeNeeded) return;
    purgeNeeded = false;
    for (auto it = pairs.begin(); it != pairs.end();) {
      Collider* a = it->second.a.get();
      Collider* b = it->second.b.get();
      if (!a || !b || a->registry_ < 0 || b->registry_ < 0)
        it = pairs.erase(it);
      else
        ++it;
    }
  }

  void deliverOneSided(const Event& ev) {
    Collider* self = ev.a.get();
    Collider* other = ev.b.get();
    if (!self || !other) return;
    for (Component* c : listeners(*self)) {
      if (!c->gameObject().activeInHierarchy()) continue;
      if (ev.trigger) {
        c->onTriggerExit(*other);
      } else {
        Collision col;
        col.collider = other;
        col.gameObject = &other->gameObject();
        c->onCollisionExit(col);
      }
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& Env::physics() {
  // Code running with no engine (tools, some tests) still gets a working world.
  static PhysicsWorld fallback;
  return slots().physics ? *slots().physics : fallback;
}

void Env::setPhysics(PhysicsWorld* physics) {
  slots().physics = physics;
}

void PhysicsWorld::sync() {
  if (impl_->dirty) impl_->build();
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0.f) return;
  ++impl_->steps;
  sync();
  impl_->placeStatics();
  if (impl_->dirty) {  // a body changed kind or mass: rebuild before simulating
    impl_->build();
    impl_->placeStatics();
  }
  if (impl_->entries.empty() && impl_->pairs.empty()) return;
  impl_->repointJoints();
  for (Impl::Car& car : impl_->cars) car.controller->applyControls();
  impl_->world.stepSimulation(dt, 0);
  impl_->writeBack();
  impl_->collectEvents();
}

void PhysicsWorld::interpolate(float alpha) {
  for (auto& e : impl_->entries) {
    if (e->kind != PhysicsEntry::Kind::Body || !e->dynamic) continue;
    Rigidbody* rb = e->body.get();
    if (!rb || rb->interpolation != 1 || !rb->isActiveAndEnabled()) continue;
    // Only while nothing else moved it since the step.
    if (!samePose(rb->transform().position(), rb->transform().rotation(), e->writtenPos,
                  e->writtenRot))
      continue;
    rb->transform().setPositionAndRotation(glm::mix(e->prevPos, e->currPos, alpha),
                                           glm::slerp(e->prevRot, e->currRot, alpha));
    e->writtenPos = rb->transform().position();
    e->writtenRot = rb->transform().rotation();
  }
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(bt(g));
  for (auto& e : impl_->entries)
    if (e->kind == PhysicsEntry::Kind::Body)
      static_cast<btRigidBody*>(e->object.get())->activate(true);
}

namespace {

class RayFilter final : public btCollisionWorld::RayResultCallback {
 public:
  RayFilter(int mask, bool triggers, const Collider* ignore)
      : mask_(mask), triggers_(triggers), ignore_(ignore) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    PhysicsEntry* e = entryOf(r.m_collisionObject);
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = e ? e->colliderFor(e->kind == PhysicsEntry::Kind::Body ? child : 0) : nullptr;
    if (!c || c == ignore_ || !taking(c) || (!triggers_ && c->isTrigger) ||
        !((mask_ >> c->layer()) & 1))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hitCollider = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  Collider* hitCollider = nullptr;
  btVector3 normal;

 private:
  int mask_;
  bool triggers_;
  const Collider* ignore_;
};

class SweepFilter final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepFilter(const PhysicsEntry* self, const btVector3& from, const btVector3& to,
              const btVector3& dir)
      : ClosestConvexResultCallback(from, to), self_(self), dir_(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    PhysicsEntry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && e != self_ && !e->trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are already leaving do not hold us back.
    if (n.dot(dir_) >= 0.f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }

 private:
  const PhysicsEntry* self_;
  btVector3 dir_;
};

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, int layerMask, bool hitTriggers,
                           const Collider* ignore) {
  if (!(glm::length(direction) > 1e-8f) || !(maxDistance > 0.f) ||
      !std::isfinite(origin.x + origin.y + origin.z))
    return false;
  sync();
  maxDistance = std::min(maxDistance, 1e6f);
  glm::vec3 dir = glm::normalize(direction);
  btVector3 from = bt(origin), to = bt(origin + dir * maxDistance);
  RayFilter cb(layerMask, hitTriggers, ignore);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hitCollider) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->point = origin + dir * hit->distance;
    hit->normal = glm::normalize(gl(cb.normal));
    hit->collider = cb.hitCollider;
    hit->rigidbody = Impl::bodyOf(*cb.hitCollider);
    hit->transform = &cb.hitCollider->transform();
  }
  return true;
}

bool PhysicsWorld::sweep(const CharacterController& controller, const glm::vec3& from,
                         const glm::vec3& to, float& fraction, glm::vec3& normal) {
  sync();
  PhysicsEntry* self = controller.entry_;
  if (!self || glm::length(to - from) < 1e-7f) return false;
  auto* shape = static_cast<btConvexShape*>(self->shapes.front().get());
  SweepFilter cb(self, bt(from), bt(to), bt(to - from));
  impl_->world.convexSweepTest(shape, pose(from, glm::quat(1, 0, 0, 0)),
                               pose(to, glm::quat(1, 0, 0, 0)), cb);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  normal = glm::normalize(gl(cb.m_hitNormalWorld));
  return true;
}

void PhysicsWorld::place(const CharacterController& controller) {
  if (PhysicsEntry* e = controller.entry_; e && e->object) {
    glm::vec3 p;
    glm::quat q;
    controller.shapePose(p, q);
    e->object->setWorldTransform(pose(p, q));
  }
}

void PhysicsWorld::add(Collider& c) {
  Impl::enlist(impl_->colliders, c);
  impl_->dirty = true;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.registry_ < 0) return;
  Impl::delist(impl_->colliders, c);
  impl_->dirty = true;
  // Until the rebuild, nothing may find the leaving shape.
  if (PhysicsEntry* e = c.entry_) {
    if (e->collider.get() == &c) e->collider = nullptr;
    for (auto& child : e->children)
      if (child.get() == &c) child = nullptr;
    c.entry_ = nullptr;
  }
  impl_->dropPairs(c);
}

void PhysicsWorld::add(Rigidbody& rb) {
  Impl::enlist(impl_->bodies, rb);
  impl_->dirty = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
  if (rb.registry_ < 0) return;
  if (rb.body_) {
    rb.velocity_ = gl(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = gl(rb.body_->getAngularVelocity());
  }
  Impl::delist(impl_->bodies, rb);
  if (PhysicsEntry* e = rb.entry_) e->body = nullptr;
  rb.entry_ = nullptr;
  rb.body_ = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::add(Joint& j) {
  Impl::enlist(impl_->joints, j);
  j.framed_ = false;
  impl_->dirty = true;
}

void PhysicsWorld::remove(Joint& j) {
  if (j.registry_ < 0) return;
  Impl::delist(impl_->joints, j);
  j.constraint_ = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::add(VehicleController& v) {
  Impl::enlist(impl_->vehicles, v);
  impl_->dirty = true;
}

void PhysicsWorld::remove(VehicleController& v) {
  if (v.registry_ < 0) return;
  Impl::delist(impl_->vehicles, v);
  impl_->dirty = true;
  auto& cars = impl_->cars;
  for (auto it = cars.begin(); it != cars.end(); ++it)
    if (it->controller == &v) {
      if (Rigidbody* rb = v.getComponent<Rigidbody>(); rb && rb->entry_) {
        rb->entry_->carGravity = false;
        if (rb->body_) impl_->applySettings(*rb, *rb->body_);
      }
      v.readWheels();
      v.vehicle_ = nullptr;
      impl_->world.removeAction(it->action.get());
      cars.erase(it);
      break;
    }
}

std::uint64_t PhysicsWorld::steps() const {
  return impl_->steps;
}

int PhysicsWorld::bodyCount() const {
  return impl_->world.getNumCollisionObjects();
}

}  // namespace od
