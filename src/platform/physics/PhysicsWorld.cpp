#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <typeindex>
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

bool samePose(const glm::vec3& a, const glm::quat& qa, const glm::vec3& b, const glm::quat& qb) {
  return glm::length(a - b) < 1e-4f && std::abs(glm::dot(qa, qb)) > 1.f - 1e-6f;
}

bool taking(const Collider* c) {
  return c && c->isActiveAndEnabled() && c->gameObject().scene() && c->gameObject().scene()->live();
}

// What a component wants to hear: it overrides a trigger callback, a collision callback.
constexpr std::uint8_t kHearsTriggers = 1;
constexpr std::uint8_t kHearsCollisions = 2;

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// A component that overrides no callback, to tell GCC's resolved callbacks apart from the base's.
class Plain final : public Component {
  OD_COMPONENT(Plain)
};
Plain& plain() {
  static Plain p;
  return p;
}
template <class Member>
bool overrides(Component& c, Member member) {
  return reinterpret_cast<void*>(c.*member) != reinterpret_cast<void*>(plain().*member);
}
std::uint8_t interestsOf(Component& c) {
  std::uint8_t bits = 0;
  if (overrides(c, &Component::onTriggerEnter) || overrides(c, &Component::onTriggerStay) ||
      overrides(c, &Component::onTriggerExit))
    bits |= kHearsTriggers;
  if (overrides(c, &Component::onCollisionEnter) || overrides(c, &Component::onCollisionStay) ||
      overrides(c, &Component::onCollisionExit))
    bits |= kHearsCollisions;
  return bits;
}
#pragma GCC diagnostic pop
#else
// Without a way to see an override, every component hears everything (as the base no-ops allow).
std::uint8_t interestsOf(Component&) {
  return kHearsTriggers | kHearsCollisions;
}
#endif

// Interests by component type, worked out once per type.
std::uint8_t interests(Component& c) {
  static std::unordered_map<std::type_index, std::uint8_t> known;
  auto [it, fresh] = known.try_emplace(std::type_index(typeid(c)), 0);
  if (fresh) it->second = interestsOf(c);
  return it->second;
}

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

// One collider's contacts and the components an event about it goes to: those of its own object
// and of the parent carrying its body that override a trigger or collision callback, read again
// only when one of the two objects' component lists changed. Every contact looks at both shapes'
// listeners and pairs: that much fits one cache line. It lives in the entry of a collider that
// is an entry's only one (a static shape, a trigger, a single body), in the collider's slot else.
struct alignas(64) ShapeListeners {
  std::uint64_t checked = ~std::uint64_t(0);  // the step the listeners were last checked in
  int firstPair = -1;  // its contacts, linked both ways through the pair table
  int pairCount = 0;
  const Rigidbody* body = nullptr;  // the body it was read with, and that body's other object
  const GameObject* bodyObject = nullptr;
  const GameObject* own = nullptr;  // the collider's object
  // The two objects' component lists as they stood when read (see ListSeen); the carrier's is
  // only looked at when there is one.
  const Component* ownBack = nullptr;
  std::uint32_t ownSize = 0;
  std::uint8_t hears = 0;  // what any of them hears
  bool read = false;
  const Component* carrierBack = nullptr;
  std::uint32_t carrierSize = 0;
  // Each with its liveness token: a component freed and another made at its address, in a list
  // that then looks unchanged, is passed over rather than called.
  struct Listener {
    Component* component;
    std::weak_ptr<const void> alive;
    std::uint8_t bits;
  };
  std::vector<Listener> list;
};

// What a collider's shape was built from, to notice a script changing it.
struct ShapeBuilt {
  Collider::ShapeKey key;
  const Transform* parent = nullptr;
  glm::vec3 localScale{1.f};  // its object's own scale
  glm::vec3 scale{1.f};       // its object's lossy scale
  bool trigger = false;
  glm::vec3 localPos{0.f};  // a body's child on an object of its own: where it sits on it
  glm::quat localRot{1, 0, 0, 0};
};

// One simulated Bullet object and the components behind it. What every step reads comes first:
// the header in one cache line, the listeners of its one collider in the next of the same pair.
struct alignas(128) PhysicsEntry {
  enum class Kind : std::uint8_t { Solo, Body, Controller };
  Kind kind = Kind::Solo;
  bool trigger = false;
  bool mover = false;       // moves on its own: a body or a controller
  bool dynamic = false;     // simulated, not kinematic
  bool single = false;      // a body of one centred shape, simulated without a compound around it
  bool carGravity = false;  // a car's chassis: its vehicle applies gravity, not the solver
  bool shapeDirty = false;  // Body: its children changed; rebuilt before the next step
  // Solo and Controller: its collider; a single Body: its one child, so that a contact finds its
  // collider without looking through the list.
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;  // Body; for a Solo trigger under a body, that body
  int slot = -1;              // Solo, Controller and single Body: `collider`'s slot
  std::unique_ptr<btCollisionObject> object;
  ShapeListeners listeners;  // of `collider`
  ShapeBuilt built;          // Solo, Controller and single Body: of `collider`

  // Body: the settings last applied, so that only a change is applied again.
  struct Settings {
    float mass = -1.f, drag = 0.f, angularDrag = 0.f, sleepThreshold = 0.f;
    int constraints = 0;
    bool useGravity = false, isKinematic = false, carGravity = false;
    bool operator==(const Settings&) const = default;
  } applied;

  // Body: the pose written to its Transform after the last step, as the local values it left
  // there and in the world; a Transform that no longer holds them was moved by hand.
  glm::vec3 writtenLocalPos{0.f};
  glm::quat writtenLocalRot{1, 0, 0, 0};
  const Transform* writtenParent = nullptr;
  std::uint64_t writtenParentStamp = 0;
  glm::vec3 preStepVelocity{0.f};  // for the relative speed of a collision
  glm::vec3 leftVelocity{0.f};     // the velocity the last step left, kept as it wrote back
  // Solo, Controller and kinematic Body: the Transform's change stamp when last placed.
  std::uint64_t placedStamp = 0;
  // Body that interpolates: its last two simulated poses, and the one last written (simulated or
  // blended). Kept for these alone.
  bool smooth = false;
  glm::vec3 writtenPos{0.f}, prevPos{0.f}, currPos{0.f};
  glm::quat writtenRot{1, 0, 0, 0}, prevRot{1, 0, 0, 0}, currRot{1, 0, 0, 0};

  std::vector<Collider*> children;  // Body: compound child index -> collider (null: gone)
  // Body: the compound and one shape per child; Solo and Controller: the one shape.
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<PhysicsEntry*> riders;  // Body: the Solo triggers it carries
  int index = -1;                     // in the world's list of entries

  // Controller: its capsule grown by its reach, to find what it touches.
  std::unique_ptr<btCollisionShape> probeShape;
  std::unique_ptr<btCollisionObject> probe;

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  Collider* colliderFor(int childIndex) const {
    if (kind != Kind::Body || single) return collider;
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
    return children[childIndex];
  }
  Rigidbody* attached() const { return body; }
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

// Which pairs Bullet should look at: solid pairs need a simulated body, trigger pairs a mover,
// and the parts of one body never meet. The kind of each object rides in its broadphase proxy's
// filter group, with the kinds it may meet in its mask, so the filter mostly decides from the
// proxies it is handed; only a carried trigger meeting a mover needs its entry looked at. The
// default filter bit stays set on both, for the ray and sweep queries.
constexpr int kStaticSolid = 1 << 6;
constexpr int kStaticTrigger = 1 << 7;
constexpr int kMoverSolid = 1 << 8;    // a kinematic body, a character capsule
constexpr int kMoverTrigger = 1 << 9;  // a trigger carried by a body, a capsule that is a trigger
constexpr int kDynamic = 1 << 10;
constexpr int kKinds = kStaticSolid | kStaticTrigger | kMoverSolid | kMoverTrigger | kDynamic;

int kindOf(const PhysicsEntry& e) {
  if (e.dynamic) return kDynamic;
  if (e.trigger) return e.mover ? kMoverTrigger : kStaticTrigger;
  return e.mover ? kMoverSolid : kStaticSolid;
}
int groupOf(const PhysicsEntry& e) {
  return btBroadphaseProxy::DefaultFilter | kindOf(e);
}
int maskOf(const PhysicsEntry& e) {
  int meets = 0;
  switch (kindOf(e)) {
    case kStaticSolid:
      meets = kDynamic | kMoverTrigger;
      break;
    case kStaticTrigger:
      meets = kDynamic | kMoverSolid | kMoverTrigger;
      break;
    case kMoverSolid:
      meets = kDynamic | kStaticTrigger | kMoverTrigger;
      break;
    default:
      meets = kKinds;
      break;  // a carried trigger or a dynamic body meets every kind
  }
  return btBroadphaseProxy::DefaultFilter | meets;
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
    if (!(g0 & p1->m_collisionFilterMask & kKinds) || !(g1 & p0->m_collisionFilterMask & kKinds))
      return false;
    if (!((g0 | g1) & kMoverTrigger)) return true;
    const PhysicsEntry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && a != b && !(a->attached() && a->attached() == b->attached());
  }
};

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

// A trigger box meeting another box needs only to know whether they overlap: no contact points,
// no manifold to keep from step to step. The separating-axis test of the two boxes answers
// that (the same fifteen axes Bullet's box-box test tries before it makes contacts); when they
// overlap, one point goes into the manifold, which is all the events look at.
class TriggerBoxOverlap final : public btActivatingCollisionAlgorithm {
 public:
  TriggerBoxOverlap(const btCollisionAlgorithmConstructionInfo& ci,
                    const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btActivatingCollisionAlgorithm(ci, a, b),
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
  ~TriggerBoxOverlap() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  // Both sides boxes of their own (not parts of a compound), one of them a trigger.
  static bool applies(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    auto own = [](const btCollisionObjectWrapper* w) {
      return w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
             w->getCollisionShape() == w->getCollisionObject()->getCollisionShape();
    };
    const int flags =
        a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
    return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) && own(a) && own(b);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    if (!overlap(boxA->getHalfExtentsWithMargin(), ta, boxB->getHalfExtentsWithMargin(), tb))
      return;
    const btVector3 between = tb.getOrigin() - ta.getOrigin();
    const btVector3 normal =
        between.length2() > SIMD_EPSILON ? -between.normalized() : btVector3(0, 1, 0);
    result->addContactPoint(normal, (ta.getOrigin() + tb.getOrigin()) * 0.5f, -kOverlapDepth);
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_) out.push_back(manifold_);
  }

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxOverlap));
      return new (memory) TriggerBoxOverlap(ci, a, b);
    }
  };

 private:
  static constexpr btScalar kOverlapDepth = 1e-3f;  // m: what the one point reports

  // Whether two boxes (half extents, poses) overlap: no axis among the six face normals and the
  // nine edge crossings separates them.
  static bool overlap(const btVector3& ha, const btTransform& ta, const btVector3& hb,
                      const btTransform& tb) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar r[3][3], abs[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
      const btVector3 ai = ra.getColumn(i);
      t[i] = ai.dot(d);
      for (int j = 0; j < 3; ++j) {
        r[i][j] = ai.dot(rb.getColumn(j));
        abs[i][j] = btFabs(r[i][j]) + 1e-6f;  // parallel edges make a cross product vanish
      }
    }
    for (int i = 0; i < 3; ++i)
      if (btFabs(t[i]) > ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2])
        return false;
    for (int j = 0; j < 3; ++j)
      if (btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
          hb[j] + ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j])
        return false;
    for (int i = 0; i < 3; ++i) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
      for (int j = 0; j < 3; ++j) {
        const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        const btScalar dist = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
        const btScalar reach =
            ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j] + hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
        if (dist > reach) return false;
      }
    }
    return true;
  }

  btPersistentManifold* manifold_;
};

// A GameObject's component list as it stood when a listener list was read from it. Components
// are added at the end and freed at the end of a frame, so a list that lost one and gained
// another since has a new last one: one that was alive beside the lost one, at another address.
struct ListSeen {
  const Component* back = nullptr;
  std::uint32_t size = ~std::uint32_t(0);

  static ListSeen of(const GameObject* go) {
    ListSeen s;
    if (!go) return s;
    const auto& list = go->components();
    s.size = static_cast<std::uint32_t>(list.size());
    if (!list.empty()) s.back = list.back().get();
    return s;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  // The pair filter decides once, when two shapes start to overlap: whatever changes its answer
  // (a body turning kinematic, a shape becoming a trigger or changing body) takes the object out
  // of the world and back, so its pairs are asked again. Each step a pair is then looked at while
  // either side is awake; bodies held by a joint still collide (ropes lean on their links
  // pushing each other).
  struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      return a->isActive() || b->isActive();
    }
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared,
                                        ebtDispatcherQueryType type) override {
      if (type == BT_CONTACT_POINT_ALGORITHMS && TriggerBoxOverlap::applies(a, b)) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = this;
        ci.m_manifold = shared;
        return triggerBoxes.CreateCollisionAlgorithm(ci, a, b);
      }
      return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    }
    TriggerBoxOverlap::CreateFunc triggerBoxes;
  } dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  glm::vec3 gravity{0.f, -9.81f, 0.f};

  using Listeners = ShapeListeners;

  // One collider taking part, at its index in this list (Collider::registry_).
  struct Slot {
    Listeners listeners;
    Collider* collider = nullptr;
    bool pending = true;  // waiting for sync() to join a body or stand on its own
    int child = -1;       // its place among its body's children
    ShapeBuilt built;     // a child of a compound body (the others keep theirs in their entry)
  };
  std::vector<Slot> slots;
  std::vector<Rigidbody*> bodies;
  struct JointSlot {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
  };
  std::vector<JointSlot> joints;
  struct Car {
    VehicleController* controller = nullptr;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btActionInterface> action;
    btRigidBody* chassis = nullptr;
  };
  std::vector<Car> cars;

  // The entries live in chunks of the order they were made in, so the walks over them each step
  // read memory mostly in order; `entries` lists those in use.
  static constexpr int kChunk = 256;
  std::vector<std::unique_ptr<PhysicsEntry[]>> chunks;
  std::vector<PhysicsEntry*> spareEntries;
  std::vector<PhysicsEntry*> entries;
  std::vector<Rigidbody*> pendingBodies;
  std::vector<Collider*> pendingColliders;
  std::vector<PhysicsEntry*> reshape;  // bodies whose children changed
  bool pending = false;                // any of the three above

  // Touching pairs, in a flat table with a free list; each collider's pairs are linked through
  // it. `seen` is the last step that found them touching: a pair not seen is over.
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t seen = 0;
    int nextA = -1, nextB = -1;  // neighbours in a's list of pairs and in b's
    int prevA = -1, prevB = -1;
    bool trigger = false;
    bool live = false;
  };
  std::vector<Pair> pairTable;
  std::vector<int> freePairs;

  struct Event {
    enum Type { Enter, Stay, Exit } type;
    bool trigger;
    Collider* a;
    Collider* b;
    int sa = -1, sb = -1;         // their slots when the event was taken
    bool ha = false, hb = false;  // whether a and b listened then
    // Their entries then, when each is its entry's one collider (it keeps its listeners there).
    PhysicsEntry* ea = nullptr;
    PhysicsEntry* eb = nullptr;
    int first = 0, count = 0;  // its points in `points`, normals towards a
  };
  // Scratch kept from step to step, so a step allocates nothing once they are big enough.
  std::vector<Event> events;
  std::vector<ContactPoint> points;
  std::vector<TouchProbe::Touch> touches;
  std::vector<Collider*> moved;
  std::vector<PhysicsEntry*> movedStatics;  // static shapes awake for this step
  Collision hit;
  std::uint64_t stepCount = 0;  // steps that looked for events
  std::uint64_t steps = 0;

  Impl() {
    world.setGravity(bt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static shapes rest: their boxes are updated when they are moved, not every step.
    world.setForceUpdateAllAabbs(false);
    // A capsule standing on a mesh of small shapes touches a varying number of them; room for
    // the usual handful up front keeps a steady walk from growing the list mid-play.
    touches.reserve(64);
  }
  ~Impl() {
    for (Car& car : cars) dropCar(car);
    for (JointSlot& j : joints) dropJoint(j);
    for (auto& e : entries) {
      if (e->kind == PhysicsEntry::Kind::Body)
        world.removeRigidBody(e->rigid());
      else
        world.removeCollisionObject(e->object.get());
    }
  }

  Slot& slotOf(const Collider& c) { return slots[c.registry_]; }

  static Rigidbody* bodyOf(const Collider& c) {
    if (c.entry_) return c.entry_->body;
    return c.attachedRigidbody();
  }

  // The nearest body taking part up the hierarchy, built or waiting to be.
  static Rigidbody* findBody(const Collider& c) {
    if (c.movedByHand()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->registry_ >= 0) return rb;
    return nullptr;
  }

  // --- Entries -------------------------------------------------------------------------------

  PhysicsEntry& newEntry() {
    if (spareEntries.empty()) {
      chunks.push_back(std::make_unique<PhysicsEntry[]>(kChunk));
      for (int i = kChunk - 1; i >= 0; --i) spareEntries.push_back(&chunks.back()[i]);
    }
    PhysicsEntry* e = spareEntries.back();
    spareEntries.pop_back();
    e->index = static_cast<int>(entries.size());
    entries.push_back(e);
    return *e;
  }
  void freeEntry(PhysicsEntry& e) {
    movedStatics.erase(std::remove(movedStatics.begin(), movedStatics.end(), &e),
                       movedStatics.end());
    int i = e.index;
    std::swap(entries[i], entries.back());
    entries[i]->index = i;
    entries.pop_back();
    e = PhysicsEntry{};
    spareEntries.push_back(&e);
  }

  // The shape stands on its own: a static shape, a trigger (carried by a body or not), or a
  // character capsule.
  void makeSolo(Collider& c, Rigidbody* carrier) {
    PhysicsEntry& e = newEntry();
    const bool byHand = c.movedByHand();
    e.kind = byHand ? PhysicsEntry::Kind::Controller : PhysicsEntry::Kind::Solo;
    adopt(e, c);
    e.body = carrier;
    e.trigger = c.isTrigger;
    e.mover = byHand || carrier;
    e.shapes.push_back(c.createShape(c.transform().lossyScale()));
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shapes.front().get());
    int flags =
        byHand ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setUserPointer(&e);
    if (byHand) makeProbe(e, c);
    glm::vec3 p;
    glm::quat q;
    c.shapePose(p, q);
    e.object->setWorldTransform(pose(p, q));
    e.placedStamp = c.transform().changeStamp();
    world.addCollisionObject(e.object.get(), groupOf(e), maskOf(e));
    // Movers are looked at every step; a static shape only in a step it was moved in.
    e.object->forceActivationState(e.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.entry_ = &e;
    if (carrier && carrier->entry_) carrier->entry_->riders.push_back(&e);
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

  void dropSolo(PhysicsEntry& e) {
    release(e);
    world.removeCollisionObject(e.object.get());
    if (e.body && e.body->entry_) {
      auto& riders = e.body->entry_->riders;
      riders.erase(std::remove(riders.begin(), riders.end(), &e), riders.end());
    }
    freeEntry(e);
  }

  // Notes what a collider's shape was built from, to see later changes.
  // The listeners of a collider, wherever they live.
  Listeners& homeOf(const Collider& c) {
    PhysicsEntry* e = c.entry_;
    return e && e->collider == &c ? e->listeners : slots[c.registry_].listeners;
  }
  // The entry takes `c` as its one collider, and its listeners with it.
  void adopt(PhysicsEntry& e, Collider& c) {
    e.collider = &c;
    e.slot = c.registry_;
    e.listeners = std::move(slots[c.registry_].listeners);
    slots[c.registry_].listeners = Listeners{};
  }
  // The entry's one collider leaves it, and its listeners go back to its slot.
  void release(PhysicsEntry& e) {
    if (!e.collider) return;
    slots[e.collider->registry_].listeners = std::move(e.listeners);
    e.listeners = Listeners{};
    e.collider = nullptr;
  }

  ShapeBuilt& builtOf(Collider& c) {
    PhysicsEntry* e = c.entry_;
    if (e && (e->kind != PhysicsEntry::Kind::Body || e->single)) return e->built;
    return slotOf(c).built;
  }
  void remember(Collider& c) {
    ShapeBuilt& s = builtOf(c);
    s.key = c.shapeKey();
    s.trigger = c.isTrigger;
    s.scale = c.transform().lossyScale();
    s.localScale = c.transform().localScale();
    s.parent = c.transform().parent();
    if (PhysicsEntry* e = c.entry_;
        e && e->kind == PhysicsEntry::Kind::Body && &c.gameObject() != &e->body->gameObject()) {
      s.localPos = c.transform().localPosition();
      s.localRot = c.transform().localRotation();
    }
  }

  // Bodies resting against a shape that goes or changes wake up, as they would in a world built
  // afresh: what holds them may be gone.
  void wakeTouching(const Collider& c) {
    auto wake = [](const Collider* x) {
      if (x && x->entry_ && x->entry_->kind == PhysicsEntry::Kind::Body)
        x->entry_->rigid()->activate(true);
    };
    wake(&c);
    for (int i = homeOf(c).firstPair; i >= 0;) {
      Pair& p = pairTable[i];
      wake(p.a == &c ? p.b : p.a);
      i = nextOf(p, &c);
    }
  }

  // The collider leaves the Bullet object it is part of and waits for sync() to find its place
  // again (its body changed, or its shape did). Its contacts stay.
  void rehome(Collider& c) {
    Slot& s = slotOf(c);
    wakeTouching(c);
    leave(c);
    if (!s.pending) {
      s.pending = true;
      pendingColliders.push_back(&c);
      pending = true;
    }
  }

  // Takes the collider out of its Bullet object, if it is in one.
  void leave(Collider& c) {
    Slot& s = slotOf(c);
    PhysicsEntry* e = c.entry_;
    c.entry_ = nullptr;
    if (e) {
      if (e->collider == &c) release(*e);
      if (e->kind == PhysicsEntry::Kind::Body) {
        // The compound keeps the shape until the body is rebuilt; nothing finds the collider
        // there.
        if (s.child >= 0 && s.child < static_cast<int>(e->children.size()))
          e->children[s.child] = nullptr;
        s.child = -1;
        markReshape(*e);
      } else {
        dropSolo(*e);
      }
    }
    s.listeners.read = false;
  }

  void markReshape(PhysicsEntry& e) {
    if (e.shapeDirty) return;
    e.shapeDirty = true;
    reshape.push_back(&e);
    pending = true;
  }

  // --- Bodies --------------------------------------------------------------------------------

  void makeBodyEntry(Rigidbody& rb) {
    PhysicsEntry& e = newEntry();
    e.kind = PhysicsEntry::Kind::Body;
    e.body = &rb;
    e.mover = true;
    e.dynamic = !rb.isKinematic;
    rb.entry_ = &e;
    markReshape(e);
    // Shapes below it that it is now the nearest body of join it.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
      if (c->registry_ >= 0 && !c->movedByHand() && findBody(*c) == &rb) rehome(*c);
  }

  // The compound (or single shape) of a body from its children, and the body itself: created
  // the first time, changed in place afterwards, so joints and cars on it stay.
  void buildBody(PhysicsEntry& e) {
    e.shapeDirty = false;
    Rigidbody& rb = *e.body;
    // Drop the children that left, with their shapes.
    std::vector<Collider*> kept;
    kept.reserve(e.children.size());
    for (Collider* c : e.children)
      if (c) kept.push_back(c);
    std::vector<std::unique_ptr<btCollisionShape>> oldShapes = std::move(e.shapes);
    std::unique_ptr<btCompoundShape> oldCompound = std::move(e.compound);
    e.children = std::move(kept);
    e.shapes.clear();
    e.compound = std::make_unique<btCompoundShape>();
    const Transform& bt0 = rb.transform();
    const glm::quat inv = glm::inverse(bt0.rotation());
    for (std::size_t i = 0; i < e.children.size(); ++i) {
      Collider& c = *e.children[i];
      glm::vec3 p;
      glm::quat q;
      c.shapePose(p, q);
      e.shapes.push_back(c.createShape(c.transform().lossyScale()));
      e.compound->addChildShape(pose(inv * (p - bt0.position()), inv * q), e.shapes.back().get());
      slotOf(c).child = static_cast<int>(i);
      c.entry_ = &e;
    }
    btCollisionShape* shape = e.compound.get();
    e.single = false;
    release(e);
    // The common case, one shape centred on its body, skips the compound's extra work.
    if (e.compound->getNumChildShapes() == 1) {
      const btTransform& t = e.compound->getChildTransform(0);
      if (t.getOrigin().length2() < 1e-10f && std::abs(t.getRotation().w()) > 1.f - 1e-6f) {
        shape = e.compound->getChildShape(0);
        e.single = true;
        adopt(e, *e.children.front());
      }
    }
    for (Collider* c : e.children) remember(*c);
    if (!e.object) {
      btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
      info.m_startWorldTransform = pose(bt0.position(), bt0.rotation());
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserPointer(&e);
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      e.object = std::move(body);
      e.writtenPos = e.prevPos = e.currPos = bt0.position();
      e.writtenRot = e.prevRot = e.currRot = bt0.rotation();
      noteWritten(e);
      e.placedStamp = bt0.changeStamp();
      setKind(e, true);
      if (!rb.isKinematic) {
        e.rigid()->setLinearVelocity(bt(rb.velocity_));
        e.rigid()->setAngularVelocity(bt(rb.angularVelocity_));
        e.preStepVelocity = e.leftVelocity = rb.velocity_;
      }
      rb.body_ = e.rigid();
    } else {
      world.removeRigidBody(e.rigid());
      e.rigid()->setCollisionShape(shape);
      setKind(e, false);
    }
  }

  // Mass, inertia and kinematic flag of a body as its Rigidbody says, then (back) into the world.
  void setKind(PhysicsEntry& e, bool fresh) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *e.rigid();
    e.dynamic = !rb.isKinematic;
    const float mass = rb.isKinematic ? 0.f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) {
      if (e.children.empty())
        inertia = btVector3(mass, mass, mass) * 0.1f;
      else
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    int flags = body.getCollisionFlags();
    if (rb.isKinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0.f, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(mass, inertia);
      if (!fresh) body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
    body.updateInertiaTensor();
    e.preStepVelocity = e.leftVelocity = gl(body.getLinearVelocity());
    world.addRigidBody(&body, groupOf(e), maskOf(e));
    e.applied = PhysicsEntry::Settings{};
    applySettings(e);
  }

  static PhysicsEntry::Settings settingsOf(const Rigidbody& rb, bool carGravity) {
    return {rb.mass,        rb.drag,       rb.angularDrag, rb.sleepThreshold,
            rb.constraints, rb.useGravity, rb.isKinematic, carGravity};
  }

  // Applies the Rigidbody's settings when they differ from those last applied.
  void applySettings(PhysicsEntry& e) {
    const Rigidbody& rb = *e.body;
    const PhysicsEntry::Settings now = settingsOf(rb, e.carGravity);
    if (now == e.applied) return;
    btRigidBody& body = *e.rigid();
    const bool solverGravity = rb.useGravity && !rb.isKinematic && !e.carGravity;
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
    e.applied = now;
  }

  // Where the pose written to a body's Transform left its local values.
  static void noteWritten(PhysicsEntry& e) {
    const Transform& t = e.body->transform();
    e.writtenLocalPos = t.localPosition();
    e.writtenLocalRot = t.localRotation();
    e.writtenParent = t.parent();
    e.writtenParentStamp = t.parent() ? t.parent()->changeStamp() : 0;
  }
  static bool movedSinceWritten(const PhysicsEntry& e) {
    const Transform& t = e.body->transform();
    return t.localPosition() != e.writtenLocalPos || t.localRotation() != e.writtenLocalRot ||
           t.parent() != e.writtenParent ||
           (t.parent() && t.parent()->changeStamp() != e.writtenParentStamp);
  }

  // The body goes: its shapes find a new place, what holds on to it lets go first.
  void dropBody(Rigidbody& rb) {
    PhysicsEntry* e = rb.entry_;
    rb.entry_ = nullptr;
    if (!e) return;
    if (btRigidBody* body = e->object ? e->rigid() : nullptr) {
      rb.velocity_ = gl(body->getLinearVelocity());
      rb.angularVelocity_ = gl(body->getAngularVelocity());
      for (JointSlot& j : joints)
        if (j.a == body || j.b == body) dropJoint(j);
      for (Car& car : cars)
        if (car.chassis == body) dropCar(car);
      world.removeRigidBody(body);
    }
    rb.body_ = nullptr;
    if (e->shapeDirty) reshape.erase(std::remove(reshape.begin(), reshape.end(), e), reshape.end());
    std::vector<Collider*> moving;
    for (Collider* c : e->children)
      if (c) moving.push_back(c);
    for (PhysicsEntry* rider : e->riders) moving.push_back(rider->collider);
    for (Collider* c : moving) wakeTouching(*c);
    release(*e);
    for (PhysicsEntry* rider : e->riders) {
      rider->body = nullptr;  // no longer carried: dropSolo must not look for the body
      rider->collider->entry_ = nullptr;
      release(*rider);
      world.removeCollisionObject(rider->object.get());
      freeEntry(*rider);
    }
    e->riders.clear();
    for (Collider* c : moving) {
      Slot& s = slotOf(*c);
      c->entry_ = nullptr;
      s.child = -1;
      s.listeners.read = false;
      if (!s.pending) {
        s.pending = true;
        pendingColliders.push_back(c);
      }
    }
    pending = true;
    freeEntry(*e);
  }

  // --- Joints and cars -----------------------------------------------------------------------

  // The body a joint ties its own to: its connected body while that is simulated, else none
  // (the world).
  static Rigidbody* otherSide(const Joint& j, const Rigidbody* own) {
    Rigidbody* other = j.connectedBody.get();
    return other && other->body_ && other != own ? other : nullptr;
  }
  static bool framedFor(const Joint& j, const Rigidbody* other) {
    return j.framedToBody_ == (other != nullptr) && j.framedWith_.get() == other;
  }

  void dropJoint(JointSlot& s) {
    // What the joint held may be asleep in its hold: it moves on its own again.
    for (btRigidBody* body : {s.a, s.b})
      if (body) body->activate(true);
    if (s.constraint) world.removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.a = s.b = nullptr;
    if (s.joint) s.joint->constraint_ = nullptr;
  }

  void makeJoint(JointSlot& s, Rigidbody& own, Rigidbody* other) {
    Joint& j = *s.joint;
    btRigidBody* a = own.body_;
    btRigidBody* b = other ? other->body_ : nullptr;
    // Tied to another side than the frame was taken for: the load is held where it is now.
    if (j.framed_ && !framedFor(j, other)) j.framed_ = false;
    if (!j.framed_) {
      // This body's frame seen from the other side, kept for every later rebuild.
      const glm::vec3 pa = own.transform().position();
      const glm::quat qa = own.transform().rotation();
      const glm::vec3 pb = b ? other->transform().position() : glm::vec3(0.f);
      const glm::quat qb = b ? other->transform().rotation() : glm::quat(1, 0, 0, 0);
      j.otherRotation_ = glm::inverse(qb) * qa;
      j.otherPosition_ = glm::inverse(qb) * (pa - pb);
      j.framed_ = true;
      j.framedWith_ = other;
      j.framedToBody_ = other != nullptr;
    }
    s.constraint = j.createConstraint(*a, b, own.transform().lossyScale());
    world.addConstraint(s.constraint.get(), true);
    j.constraint_ = s.constraint.get();
    s.a = a;
    s.b = b;
  }

  // Each joint is built once both its bodies are, and again when one of them is replaced or its
  // connected body is changed.
  void updateJoints() {
    for (JointSlot& s : joints) {
      Joint& j = *s.joint;
      Rigidbody* own = j.getComponent<Rigidbody>();
      if (!own || own->registry_ < 0) {
        if (!j.warned_)
          Log::write(std::string(j.typeName()) + " on " + j.gameObject().path() +
                     ": no Rigidbody on its object; the joint does nothing");
        j.warned_ = true;
        if (s.constraint) dropJoint(s);
        continue;
      }
      if (!own->body_) continue;  // built at the next sync
      Rigidbody* other = otherSide(j, own);
      btRigidBody* b = other ? other->body_ : nullptr;
      if (s.constraint && s.a == own->body_ && s.b == b && framedFor(j, other)) continue;
      dropJoint(s);
      makeJoint(s, *own, other);
    }
  }

  void dropCar(Car& car) {
    if (car.action) {
      car.controller->readWheels();
      world.removeAction(car.action.get());
      if (PhysicsEntry* e = car.chassis ? entryOf(car.chassis) : nullptr) {
        e->carGravity = false;
        applySettings(*e);
      }
    }
    car.controller->vehicle_ = nullptr;
    car.action.reset();
    car.rays.reset();
    car.chassis = nullptr;
  }

  // Each car is built on its chassis once that is a simulated body, and again if it is replaced.
  void updateCars() {
    for (Car& car : cars) {
      Rigidbody* rb = car.controller->getComponent<Rigidbody>();
      btRigidBody* chassis =
          rb && rb->registry_ >= 0 && rb->body_ && !rb->isKinematic ? rb->body_ : nullptr;
      if (car.action && car.chassis == chassis) continue;
      dropCar(car);
      if (!chassis) continue;
      car.rays = std::make_unique<WheelRays>(world, *rb->entry_, car.controller->groundMask);
      car.action = car.controller->createVehicle(*rb, *chassis, *car.rays);
      car.chassis = chassis;
      world.addAction(car.action.get());
      rb->entry_->carGravity = true;
      applySettings(*rb->entry_);
    }
  }

  // --- Keeping up with the scene -------------------------------------------------------------

  // Builds what waits: new bodies first (they take in the shapes below them), then the shapes
  // that wait for a place, then the bodies whose shapes changed.
  void sync() {
    if (!pending) return;
    pending = false;
    while (!pendingBodies.empty() || !pendingColliders.empty()) {
      std::vector<Rigidbody*> newBodies = std::move(pendingBodies);
      pendingBodies.clear();
      for (Rigidbody* rb : newBodies) makeBodyEntry(*rb);
      std::vector<Collider*> waiting = std::move(pendingColliders);
      pendingColliders.clear();
      for (Collider* c : waiting) place(*c);
    }
    std::vector<PhysicsEntry*> changed = std::move(reshape);
    reshape.clear();
    for (PhysicsEntry* e : changed) buildBody(*e);
  }

  // A waiting collider joins the nearest body, or stands on its own.
  void place(Collider& c) {
    Slot& s = slotOf(c);
    s.pending = false;
    Rigidbody* rb = findBody(c);
    if (rb && !rb->entry_) {  // its body waits too: this comes back with it
      s.pending = true;
      pendingColliders.push_back(&c);
      return;
    }
    if (rb && !c.isTrigger) {
      PhysicsEntry& e = *rb->entry_;
      s.child = static_cast<int>(e.children.size());
      e.children.push_back(&c);
      c.entry_ = &e;
      markReshape(e);
    } else {
      makeSolo(c, rb);
      remember(c);  // a body's child is noted when its body is built
    }
    // Read its listeners now, while things are being built, rather than in the first step that
    // finds it touching something.
    listenersOf(c);
  }

  // Each step: what changed in the scene since the last one reaches Bullet, and only that.
  // Shapes to build again are set aside and rebuilt after the walk over the entries.
  void prepare() {
    moved.clear();
    for (auto& ep : entries) {
      PhysicsEntry& e = *ep;
      if (e.kind == PhysicsEntry::Kind::Body) {
        prepareBody(e);
        continue;
      }
      Collider& c = *e.collider;
      const ShapeBuilt& s = e.built;
      if (c.isTrigger != s.trigger || !(c.shapeKey() == s.key)) {
        moved.push_back(&c);
        continue;
      }
      const Transform& t = c.transform();
      const std::uint64_t stamp = t.changeStamp();
      if (stamp == e.placedStamp) continue;
      if (t.parent() != s.parent || t.lossyScale() != s.scale) {
        moved.push_back(&c);
        continue;
      }
      glm::vec3 p;
      glm::quat q;
      c.shapePose(p, q);
      e.object->setWorldTransform(pose(p, q));
      e.placedStamp = stamp;
      if (!e.mover) {
        // Awake for this one step, so that resting bodies it now meets or leaves are looked at.
        world.updateSingleAabb(e.object.get());
        e.object->forceActivationState(ACTIVE_TAG);
        movedStatics.push_back(&e);
      }
    }
    for (Collider* c : moved) rehome(*c);
  }

  void restStatics() {
    for (PhysicsEntry* e : movedStatics) e->object->forceActivationState(ISLAND_SLEEPING);
    movedStatics.clear();
  }

  void prepareBody(PhysicsEntry& e) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *e.rigid();
    if (!(settingsOf(rb, e.carGravity) == e.applied)) {
      if (rb.isKinematic == e.dynamic || rb.mass != e.applied.mass) {
        world.removeRigidBody(&body);
        setKind(e, false);
      } else {
        applySettings(e);
      }
    }
    // The velocity the last step left was kept as it wrote the pose back; one set since, or a
    // kinematic body's, is read here.
    if (rb.velocitySet_ || !e.dynamic) {
      e.preStepVelocity = gl(body.getLinearVelocity());
      rb.velocitySet_ = false;
    } else {
      e.preStepVelocity = e.leftVelocity;
    }
    if (const bool smooth = rb.interpolation == 1; smooth != e.smooth) {
      e.smooth = smooth;
      const btTransform& now = body.getWorldTransform();
      e.prevPos = e.currPos = e.writtenPos = gl(now.getOrigin());
      e.prevRot = e.currRot = e.writtenRot = gl(now.getRotation());
    }
    const Transform& t = rb.transform();
    if (rb.isKinematic) {
      const std::uint64_t stamp = t.changeStamp();
      if (stamp != e.placedStamp) {
        body.setWorldTransform(pose(t.position(), t.rotation()));
        e.placedStamp = stamp;
      }
    } else if (movedSinceWritten(e)) {
      const glm::vec3 p = t.position();
      const glm::quat q = t.rotation();
      // What it was last given: the blend shown for a smooth body, else where Bullet has it.
      const btTransform& now = body.getWorldTransform();
      const glm::vec3 lastPos = e.smooth ? e.writtenPos : gl(now.getOrigin());
      const glm::quat lastRot = e.smooth ? e.writtenRot : gl(now.getRotation());
      if (!samePose(p, q, lastPos, lastRot)) {
        // Moved by hand since the last step: the body goes there.
        body.setWorldTransform(pose(p, q));
        body.setInterpolationWorldTransform(pose(p, q));
        body.activate(true);
        e.prevPos = e.currPos = e.writtenPos = p;
        e.prevRot = e.currRot = e.writtenRot = q;
      }
      noteWritten(e);
    }
    // Its shapes: a size, trigger flag, scale or parent changed, or a child moved on its body.
    if (e.single) {
      Collider* c = e.collider;
      if (!c) return;
      if (changed(*c, e.built)) {
        moved.push_back(c);
      } else if (const Transform& ct = c->transform();
                 &ct != &t && (ct.localPosition() != e.built.localPos ||
                               ct.localRotation() != e.built.localRot)) {
        markReshape(e);  // off its body's centre now: it needs a compound
      }
      return;
    }
    for (std::size_t i = 0; i < e.children.size(); ++i) {
      Collider* c = e.children[i];
      if (!c) continue;
      ShapeBuilt& s = slotOf(*c).built;
      if (changed(*c, s)) {
        moved.push_back(c);
        continue;
      }
      const Transform& ct = c->transform();
      if (&ct == &t) continue;
      if (ct.localPosition() == s.localPos && ct.localRotation() == s.localRot) continue;
      s.localPos = ct.localPosition();
      s.localRot = ct.localRotation();
      glm::vec3 p;
      glm::quat q;
      c->shapePose(p, q);
      const glm::quat inv = glm::inverse(t.rotation());
      e.compound->updateChildTransform(static_cast<int>(i),
                                       pose(inv * (p - t.position()), inv * q));
    }
  }

  // A body's child whose size, trigger flag, own scale or parent is not what it was built with.
  static bool changed(const Collider& c, const ShapeBuilt& s) {
    const Transform& t = c.transform();
    return c.isTrigger != s.trigger || t.parent() != s.parent || t.localScale() != s.localScale ||
           !(c.shapeKey() == s.key);
  }

  void writeBack() {
    for (auto& ep : entries) {
      PhysicsEntry& e = *ep;
      if (e.kind != PhysicsEntry::Kind::Body || !e.dynamic) continue;
      btRigidBody& body = *e.rigid();
      if (!body.isActive()) {
        // Asleep: where it lies is where it was written, and it does not move; nothing to blend
        // between.
        e.leftVelocity = glm::vec3(0.f);
        if (e.smooth) {
          e.prevPos = e.currPos;
          e.prevRot = e.currRot;
        }
        continue;
      }
      const btTransform& t = body.getWorldTransform();
      const glm::vec3 p = gl(t.getOrigin());
      const glm::quat q = gl(t.getRotation());
      e.leftVelocity = gl(body.getLinearVelocity());  // what the next step starts from
      if (e.smooth) {
        e.prevPos = e.currPos;
        e.prevRot = e.currRot;
        e.currPos = p;
        e.currRot = q;
        e.writtenPos = p;
        e.writtenRot = q;
      }
      e.body->transform().setPositionAndRotation(p, q);
      noteWritten(e);
    }
  }

  // --- Events --------------------------------------------------------------------------------

  // The listeners of a shape, read again when its object's or its carrier's components changed.
  // `slot` is the collider's, `e` its entry: the caller has both at hand, which spares a look
  // into the collider itself on every contact.
  Listeners& listenersAt(Listeners& l, Collider& c, const PhysicsEntry* e) {
    if (l.read && l.checked == stepCount) return l;
    l.checked = stepCount;
    const GameObject& own = l.read ? *l.own : c.gameObject();
    if (!e) e = c.entry_;
    const Rigidbody* rb = e ? e->body : c.attachedRigidbody();
    const GameObject* carrier =
        l.read && rb == l.body ? l.bodyObject
                               : (rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr);
    const ListSeen ownNow = ListSeen::of(&own);
    if (l.read && l.body == rb && l.ownBack == ownNow.back && l.ownSize == ownNow.size) {
      if (!carrier) return l;
      const ListSeen carrierNow = ListSeen::of(carrier);
      if (l.carrierBack == carrierNow.back && l.carrierSize == carrierNow.size) return l;
    }
    const ListSeen carrierNow = ListSeen::of(carrier);
    l.read = true;
    l.own = &own;
    l.body = rb;
    l.bodyObject = carrier;
    l.ownBack = ownNow.back;
    l.ownSize = ownNow.size;
    l.carrierBack = carrierNow.back;
    l.carrierSize = carrierNow.size;
    l.list.clear();
    l.hears = 0;
    for (const GameObject* go : {&own, carrier}) {
      if (!go) continue;
      for (const auto& comp : go->components()) {
        const std::uint8_t bits = interests(*comp);
        if (!bits) continue;
        l.list.push_back({comp.get(), comp->token(), bits});
        l.hears |= bits;
      }
    }
    return l;
  }
  Listeners& listenersOf(Collider& c) { return listenersAt(homeOf(c), c, c.entry_); }
  bool hears(Collider& c, bool trigger) {
    return listenersOf(c).hears & (trigger ? kHearsTriggers : kHearsCollisions);
  }

  static int& nextOf(Pair& p, const Collider* c) { return p.a == c ? p.nextA : p.nextB; }
  static int& prevOf(Pair& p, const Collider* c) { return p.a == c ? p.prevA : p.prevB; }

  // Looks along the shorter of the two lists: a floor may touch thousands of boxes, each box
  // touches a few things.
  int findPair(const Collider* a, const Listeners& la, const Collider* b, const Listeners& lb) {
    const Listeners* from = &la;
    if (la.pairCount > lb.pairCount) {
      std::swap(a, b);
      from = &lb;
    }
    for (int i = from->firstPair; i >= 0;) {
      Pair& p = pairTable[i];
      if (p.a == b || p.b == b) return i;
      i = nextOf(p, a);
    }
    return -1;
  }
  void link(int i, const Collider* c, Listeners& s) {
    Pair& p = pairTable[i];
    nextOf(p, c) = s.firstPair;
    prevOf(p, c) = -1;
    if (s.firstPair >= 0) prevOf(pairTable[s.firstPair], c) = i;
    s.firstPair = i;
    ++s.pairCount;
  }
  void unlink(int i, const Collider* c) {
    Listeners& s = homeOf(*c);
    Pair& p = pairTable[i];
    const int next = nextOf(p, c), prev = prevOf(p, c);
    if (prev >= 0)
      nextOf(pairTable[prev], c) = next;
    else
      s.firstPair = next;
    if (next >= 0) prevOf(pairTable[next], c) = prev;
    --s.pairCount;
  }
  int newPair(Collider* a, Listeners& la, Collider* b, Listeners& lb, bool trigger) {
    int i;
    if (!freePairs.empty()) {
      i = freePairs.back();
      freePairs.pop_back();
    } else {
      i = static_cast<int>(pairTable.size());
      pairTable.emplace_back();
    }
    Pair& p = pairTable[i];
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.live = true;
    link(i, a, la);
    link(i, b, lb);
    return i;
  }
  void freePair(int i) {
    Pair& p = pairTable[i];
    unlink(i, p.a);
    unlink(i, p.b);
    p = Pair{};
    freePairs.push_back(i);
  }

  // Room for this step's contacts, so the scratch lists grow seldom and by plenty: a pair per
  // object and then some is more than most worlds touch.
  void reserveScratch() {
    const std::size_t objects = static_cast<std::size_t>(world.getNumCollisionObjects());
    const std::size_t need = 2 * objects + 64;
    if (events.capacity() < need) events.reserve(2 * need);
    const std::size_t pairs = std::max(need, pairTable.size() + objects);
    if (pairTable.capacity() < pairs) pairTable.reserve(2 * pairs);
    if (freePairs.capacity() < pairTable.capacity()) freePairs.reserve(pairTable.capacity());
    if (points.capacity() < 64 || points.size() * 2 > points.capacity())
      points.reserve(std::max<std::size_t>(256, points.capacity() * 2));
  }

  // This step's contact of a and b: an enter when new, else a stay. Reported only when one side
  // listens; the points (normals towards a) are taken only when a side listens to collisions.
  // One side of a contact: the collider, its slot and its entry.
  struct Side {
    Collider* c;
    int slot;
    Listeners* l;
    const PhysicsEntry* e;
  };
  Side sideOf(PhysicsEntry* e, Collider* c) {
    if (e && e->collider == c) return {c, e->slot, &e->listeners, e};
    return {c, c->registry_, &slots[c->registry_].listeners, e};
  }
  bool hears(const Side& s, bool trigger) {
    return listenersAt(*s.l, *s.c, s.e).hears & (trigger ? kHearsTriggers : kHearsCollisions);
  }

  template <class Points>
  void track(const Side& sa, const Side& sb, bool trigger, const Points& addPoints) {
    Collider* a = sa.c;
    Collider* b = sb.c;
    int i = findPair(a, *sa.l, b, *sb.l);
    const bool fresh = i < 0;
    if (fresh) i = newPair(a, *sa.l, b, *sb.l, trigger);
    Pair& p = pairTable[i];
    if (p.seen == stepCount) return;  // another manifold of the same pair
    p.seen = stepCount;
    const bool ha = hears(sa, trigger), hb = hears(sb, trigger);
    if (!ha && !hb) return;
    Event ev{fresh ? Event::Enter : Event::Stay, trigger, a, b, sa.slot, sb.slot, ha, hb};
    if (sa.e && sa.e->collider == a) ev.ea = const_cast<PhysicsEntry*>(sa.e);
    if (sb.e && sb.e->collider == b) ev.eb = const_cast<PhysicsEntry*>(sb.e);
    if (!trigger) {
      ev.first = static_cast<int>(points.size());
      addPoints();
      ev.count = static_cast<int>(points.size()) - ev.first;
    }
    events.push_back(ev);
  }

  void collectEvents() {
    ++stepCount;
    reserveScratch();
    events.clear();
    points.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      PhysicsEntry* ea = entryOf(m->getBody0());
      PhysicsEntry* eb = entryOf(m->getBody1());
      if (!ea || !eb) continue;
      const btManifoldPoint& first = m->getContactPoint(0);
      Collider* a = ea->colliderFor(first.m_index0);
      Collider* b = eb->colliderFor(first.m_index1);
      if (!a || !b || a == b) continue;
      const bool trigger = ea->trigger || eb->trigger;
      const float limit = trigger ? 0.f : kTouchSlop;
      bool touching = false;
      for (int k = 0; k < count && !touching; ++k)
        touching = m->getContactPoint(k).getDistance() <= limit;
      if (!touching) continue;
      track(sideOf(ea, a), sideOf(eb, b), trigger, [&] {
        for (int k = 0; k < count; ++k) {
          const btManifoldPoint& pt = m->getContactPoint(k);
          if (pt.getDistance() > limit) continue;
          ContactPoint cp;
          cp.point = (gl(pt.getPositionWorldOnA()) + gl(pt.getPositionWorldOnB())) * 0.5f;
          cp.normal = gl(pt.m_normalWorldOnB);  // from b towards a
          cp.separation = pt.getDistance();
          points.push_back(cp);
        }
      });
    }
    collectTouches();
    // Pairs not seen this step are over.
    for (int i = 0; i < static_cast<int>(pairTable.size()); ++i) {
      Pair& p = pairTable[i];
      if (!p.live || p.seen == stepCount) continue;
      const bool ha = hears(*p.a, p.trigger), hb = hears(*p.b, p.trigger);
      if (ha || hb)
        events.push_back(
            Event{Event::Exit, p.trigger, p.a, p.b, p.a->registry_, p.b->registry_, ha, hb});
      freePair(i);
    }
    for (std::size_t i = 0; i < events.size(); ++i) deliver(events[i]);
  }

  // Adds the contacts of every character capsule with what it touches to this step's pairs.
  void collectTouches() {
    for (auto& ep : entries) {
      PhysicsEntry& e = *ep;
      if (e.kind != PhysicsEntry::Kind::Controller || !e.probe) continue;
      Collider* self = e.collider;
      if (!taking(self) || self->isTrigger) continue;
      const btTransform& at = e.object->getWorldTransform();
      e.probe->setWorldTransform(at);
      touches.clear();
      TouchProbe probe(*e.probe, e, at.getOrigin(), self->touchReach() + kTouchSlop, touches);
      world.contactTest(e.probe.get(), probe);
      // Points come one at a time, each shape's together: one contact per shape touched.
      for (std::size_t i = 0; i < touches.size();) {
        Collider* other = touches[i].other;
        std::size_t end = i;
        while (end < touches.size() && touches[end].other == other) ++end;
        if (other != self && !other->isTrigger)
          track(sideOf(&e, self), sideOf(other->entry_, other), false, [&] {
            for (std::size_t k = i; k < end; ++k) points.push_back(touches[k].point);
          });
        i = end;
      }
    }
  }

  // Speeds from before the step: by now the solver has already stopped what hit.
  static glm::vec3 velocityAt(const Collider& c) {
    if (const PhysicsEntry* e = c.entry_) {
      if (e->kind == PhysicsEntry::Kind::Body) return e->preStepVelocity;
      if (e->body) return e->body->velocity();
      return c.handVelocity();
    }
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->velocity();
    return c.handVelocity();
  }

  // A collider taking part is in the world (registry_ >= 0): one that a callback switched off,
  // deactivated or destroyed left it at once.
  // Where a collider's slot is now: most likely where it was when the event was taken (a callback
  // removing another collider may have moved it); -1 once it left the world.
  int slotNow(const Collider* c, int then) const {
    if (then >= 0 && then < static_cast<int>(slots.size()) && slots[then].collider == c)
      return then;
    return c->registry_;
  }

  // Whether a collider is still in the world: an entry keeps its one collider while that takes
  // part (pooled entries are reused, but for the collider they then hold); else by its slot.
  bool inWorld(const Collider* c, const PhysicsEntry* e, int slot) const {
    if (e) return e->collider == c;
    return slotNow(c, slot) >= 0;
  }

  void deliver(const Event& ev) {
    Collider* a = ev.a;
    Collider* b = ev.b;
    if (ev.type != Event::Exit && (!inWorld(a, ev.ea, ev.sa) || !inWorld(b, ev.eb, ev.sb))) return;
    if (ev.ha) send(ev, *a, ev.ea, ev.sa, *b, false);
    if (ev.hb) send(ev, *b, ev.eb, ev.sb, *a, true);
  }

  void send(const Event& ev, Collider& self, PhysicsEntry* e, int slot, Collider& other,
            bool flip) {
    if (!inWorld(&self, e, slot)) return;  // left the world during this step's events
    const std::uint8_t wanted = ev.trigger ? kHearsTriggers : kHearsCollisions;
    Listeners& l = listenersAt(e ? e->listeners : homeOf(self), self, e);
    if (!(l.hears & wanted)) return;
    if (!ev.trigger) {
      hit.collider = &other;
      hit.rigidbody = bodyOf(other);
      hit.gameObject = &other.gameObject();
      hit.relativeVelocity = velocityAt(other) - velocityAt(self);
      hit.contacts.clear();
      for (int k = 0; k < ev.count; ++k) {
        ContactPoint cp = points[ev.first + k];
        if (flip) cp.normal = -cp.normal;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        hit.contacts.push_back(cp);
      }
    }
    // By index: a callback may add a component, which reads the list again.
    for (std::size_t i = 0; i < l.list.size(); ++i) {
      const ShapeListeners::Listener& li = l.list[i];
      Component* c = li.component;
      if (!(li.bits & wanted) || li.alive.expired() || !c->gameObject().activeInHierarchy())
        continue;
      if (ev.trigger) {
        if (ev.type == Event::Enter)
          c->onTriggerEnter(other);
        else if (ev.type == Event::Stay)
          c->onTriggerStay(other);
        else
          c->onTriggerExit(other);
      } else {
        if (ev.type == Event::Enter)
          c->onCollisionEnter(hit);
        else if (ev.type == Event::Stay)
          c->onCollisionStay(hit);
        else
          c->onCollisionExit(hit);
      }
    }
  }

  // Ends every contact of a shape that stops taking part; the other side hears of it now,
  // unless its scene is being torn down, which takes all its shapes at once and hears nothing.
  void dropPairs(Collider& c) {
    Scene* home = c.gameObject().scene();
    const bool heard = home && home->live();
    std::vector<std::pair<Collider*, bool>> exits;
    while (homeOf(c).firstPair >= 0) {
      const int i = homeOf(c).firstPair;
      Pair& p = pairTable[i];
      Collider* other = p.a == &c ? p.b : p.a;
      if (heard && taking(other)) exits.emplace_back(other, p.trigger);
      freePair(i);
    }
    for (auto [other, trigger] : exits) {
      if (other->registry_ < 0 || !hears(*other, trigger)) continue;
      Collision col;  // an exit carries no points
      col.collider = &c;
      col.gameObject = &c.gameObject();
      for (std::size_t i = 0; i < listenersOf(*other).list.size(); ++i) {
        const ShapeListeners::Listener& li = listenersOf(*other).list[i];
        Component* comp = li.component;
        const std::uint8_t bits = li.bits;
        if (li.alive.expired() || !comp->gameObject().activeInHierarchy()) continue;
        if (trigger && (bits & kHearsTriggers))
          comp->onTriggerExit(c);
        else if (!trigger && (bits & kHearsCollisions))
          comp->onCollisionExit(col);
      }
    }
  }

  template <class List, class T>
  static void enlist(List& list, T& item) {
    if (item.registry_ >= 0) return;
    item.registry_ = static_cast<int>(list.size());
    list.emplace_back();
    assign(list.back(), item);
  }
  template <class List, class T>
  static void delist(List& list, T& item) {
    int i = item.registry_;
    if (i < 0) return;
    if (i != static_cast<int>(list.size()) - 1) {
      list[i] = std::move(list.back());
      owner(list[i])->registry_ = i;
      relocated(list[i], i);
    }
    list.pop_back();
    item.registry_ = -1;
  }
  static void assign(Rigidbody*& slot, Rigidbody& rb) { slot = &rb; }
  static void assign(Slot& slot, Collider& c) { slot.collider = &c; }
  static void assign(JointSlot& slot, Joint& j) { slot.joint = &j; }
  static void assign(Car& slot, VehicleController& v) { slot.controller = &v; }
  static Rigidbody* owner(Rigidbody* rb) { return rb; }
  // A slot moved to another index: its entry, which keeps the index of its one collider, follows.
  static void relocated(Slot& s, int i) {
    if (PhysicsEntry* e = s.collider->entry_; e && e->collider == s.collider) e->slot = i;
  }
  template <class T>
  static void relocated(T&, int) {}
  static Collider* owner(const Slot& s) { return s.collider; }
  static Joint* owner(const JointSlot& s) { return s.joint; }
  static VehicleController* owner(const Car& s) { return s.controller; }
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
  if (!impl_->pending) return;
  impl_->sync();
  impl_->updateJoints();
  impl_->updateCars();
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0.f) return;
  ++impl_->steps;
  impl_->sync();
  impl_->prepare();
  impl_->sync();  // shapes that changed this step
  impl_->updateJoints();
  impl_->updateCars();
  if (impl_->entries.empty() && impl_->freePairs.size() == impl_->pairTable.size()) return;
  for (Impl::Car& car : impl_->cars) car.controller->applyControls();
  impl_->world.stepSimulation(dt, 0);
  impl_->restStatics();
  impl_->writeBack();
  impl_->collectEvents();
}

void PhysicsWorld::interpolate(float alpha) {
  for (auto& ep : impl_->entries) {
    PhysicsEntry& e = *ep;
    if (e.kind != PhysicsEntry::Kind::Body || !e.dynamic) continue;
    Rigidbody* rb = e.body;
    if (!e.smooth || rb->interpolation != 1 || !rb->isActiveAndEnabled()) continue;
    // Only while nothing else moved it since the step.
    if (!samePose(rb->transform().position(), rb->transform().rotation(), e.writtenPos,
                  e.writtenRot))
      continue;
    rb->transform().setPositionAndRotation(glm::mix(e.prevPos, e.currPos, alpha),
                                           glm::slerp(e.prevRot, e.currRot, alpha));
    e.writtenPos = rb->transform().position();
    e.writtenRot = rb->transform().rotation();
    Impl::noteWritten(e);
  }
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(bt(g));
  for (auto& e : impl_->entries)
    if (e->kind == PhysicsEntry::Kind::Body) {
      e->applied = PhysicsEntry::Settings{};  // gravity is applied per body: again for each
      impl_->applySettings(*e);
      e->rigid()->activate(true);
    }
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
    e->placedStamp = controller.transform().changeStamp();
  }
}

void PhysicsWorld::add(Collider& c) {
  if (c.registry_ >= 0) return;
  Impl::enlist(impl_->slots, c);
  impl_->pendingColliders.push_back(&c);
  impl_->pending = true;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.registry_ < 0) return;
  Impl& w = *impl_;
  w.wakeTouching(c);
  w.dropPairs(c);
  Impl::Slot& s = w.slotOf(c);
  if (s.pending) {
    auto& list = w.pendingColliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  }
  // Until its body is rebuilt, nothing may find the leaving shape.
  w.leave(c);
  Impl::delist(w.slots, c);
}

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.registry_ >= 0) return;
  Impl::enlist(impl_->bodies, rb);
  impl_->pendingBodies.push_back(&rb);
  impl_->pending = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
  if (rb.registry_ < 0) return;
  Impl& w = *impl_;
  Impl::delist(w.bodies, rb);
  auto& list = w.pendingBodies;
  list.erase(std::remove(list.begin(), list.end(), &rb), list.end());
  w.dropBody(rb);
}

void PhysicsWorld::add(Joint& j) {
  if (j.registry_ >= 0) return;
  Impl::enlist(impl_->joints, j);
  j.framed_ = false;
  impl_->pending = true;
}

void PhysicsWorld::remove(Joint& j) {
  if (j.registry_ < 0) return;
  impl_->dropJoint(impl_->joints[j.registry_]);
  Impl::delist(impl_->joints, j);
}

void PhysicsWorld::add(VehicleController& v) {
  if (v.registry_ >= 0) return;
  Impl::enlist(impl_->cars, v);
  impl_->pending = true;
}

void PhysicsWorld::remove(VehicleController& v) {
  if (v.registry_ < 0) return;
  impl_->dropCar(impl_->cars[v.registry_]);
  Impl::delist(impl_->cars, v);
}

std::uint64_t PhysicsWorld::steps() const {
  return impl_->steps;
}

int PhysicsWorld::bodyCount() const {
  return impl_->world.getNumCollisionObjects();
}

}  // namespace od
