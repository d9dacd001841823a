#include "platform/nav/NavGeometry.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace od {

namespace {

// An object that walks or rides a path is no obstacle to itself: its colliders stay out.
bool movedByNavigation(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (go.getComponent<NavMeshAgent>() || go.getComponent<PathFollower>()) return true;
  }
  return false;
}

}  // namespace

bool NavGeometry::bakes(const Collider& collider, const NavSettings& settings) {
  if (!collider.isActiveAndEnabled() || collider.isTrigger) return false;
  if (!(settings.layerMask & (1 << (collider.layer() & 31)))) return false;
  // A character's capsule walks about; it is never ground or wall.
  if (dynamic_cast<const CharacterController*>(&collider)) return false;
  if (const Rigidbody* body = collider.attachedRigidbody()) {
    if (!body->isKinematic || !settings.bakeKinematic) return false;
  }
  return !movedByNavigation(collider);
}

NavGeometry NavGeometry::fromScene(const Scene& scene, const NavSettings& settings) {
  NavGeometry geometry;
  for (Collider* c : scene.findObjectsOfType<Collider>()) {
    if (!bakes(*c, settings)) continue;
    if (dynamic_cast<const SphereCollider*>(c)) {
      Bounds b = c->bounds();
      geometry.addBox(b.min, b.max);
      continue;
    }
    const Transform& t = c->transform();
    glm::vec3 h = c->localHalfExtents();
    glm::vec3 centre = c->shapeCenter();
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
      corners[static_cast<std::size_t>(i)] = t.transformPoint(
          centre + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // transformVector keeps the sign of the scale: a mirrored box still faces outwards.
    geometry.addBox(corners, {t.transformVector({1, 0, 0}), t.transformVector({0, 1, 0}),
                              t.transformVector({0, 0, 1})});
  }
  return geometry;
}

void NavGeometry::addBox(const glm::vec3& min, const glm::vec3& max) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i)
    corners[static_cast<std::size_t>(i)] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y,
                                            i & 4 ? max.z : min.z};
  addBox(corners, {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)});
}

void NavGeometry::addBox(const std::array<glm::vec3, 8>& corners,
                         const std::array<glm::vec3, 3>& axes) {
  const int base = vertexCount();
  for (const glm::vec3& p : corners) {
    if (vertices_.empty()) {
      min_ = max_ = p;
    } else {
      min_ = glm::min(min_, p);
      max_ = glm::max(max_, p);
    }
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  }
  // Each face: the axis it is across, its side, and its corners in order around it.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const int bit = 1 << axis;
      const int u = 1 << ((axis + 1) % 3);
      const int v = 1 << ((axis + 2) % 3);
      const int on = side ? bit : 0;
      int quad[4] = {on, on | u, on | u | v, on | v};
      glm::vec3 outward =
          side ? axes[static_cast<std::size_t>(axis)] : -axes[static_cast<std::size_t>(axis)];
      const glm::vec3& a = corners[static_cast<std::size_t>(quad[0])];
      const glm::vec3& b = corners[static_cast<std::size_t>(quad[1])];
      const glm::vec3& c = corners[static_cast<std::size_t>(quad[2])];
      // Recast takes a triangle's normal as (b - a) x (c - a); turn the quad to face outwards.
      if (glm::dot(glm::cross(b - a, c - a), outward) < 0.f) std::swap(quad[1], quad[3]);
      triangles_.insert(triangles_.end(), {base + quad[0], base + quad[1], base + quad[2],
                                           base + quad[0], base + quad[2], base + quad[3]});
    }
  }
  ++shapes_;
}

}  // namespace od
