#include "platform/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace od {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr int kSlideIterations = 4;
}  // namespace

void CharacterController::awake() {
  if (radius > 0.f && height >= 0.f && stepOffset >= 0.f && skinWidth >= 0.f) return;
  Log::write("CharacterController on " + gameObject().path() +
             ": negative size; using its magnitude");
  radius = std::max(std::abs(radius), 0.01f);
  height = std::abs(height);
  stepOffset = std::abs(stepOffset);
  skinWidth = std::abs(skinWidth);
}

Bounds CharacterController::bounds() const {
  const glm::vec3 c = transform().position() + center;
  const glm::vec3 h = localHalfExtents();
  return {c - h, c + h};
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const glm::vec3&) const {
  // The capsule keeps its size whatever the object's scale.
  const float r = std::abs(radius);
  return std::make_unique<btCapsuleShape>(r, std::max(0.f, std::abs(height) - 2.f * r));
}

void CharacterController::shapePose(glm::vec3& position, glm::quat& rotation) const {
  position = transform().position() + center;
  rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
}

bool CharacterController::cast(const glm::vec3& from, const glm::vec3& dir, float dist,
                               float& moved, glm::vec3& normal) const {
  // The sweep reaches a skin further than the move, so a surface just ahead still counts as met.
  float reach = dist + skinWidth;
  float fraction = 1.f;
  if (!Env::physics().sweep(*this, from, from + dir * reach, fraction, normal)) {
    moved = dist;
    return false;
  }
  moved = std::clamp(fraction * reach - skinWidth, 0.f, dist);
  return true;
}

CharacterController::Outcome CharacterController::attempt(const glm::vec3& start,
                                                          const glm::vec3& motion,
                                                          float climb) const {
  Outcome out;
  glm::vec3 p = start;
  float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
  float rise = climb + std::max(motion.y, 0.f);
  float risen = 0.f;
  glm::vec3 n;
  if (rise > 0.f) {
    cast(p, kUp, rise, risen, n);
    p.y += risen;
  }
  float climbed = std::max(0.f, risen - std::max(motion.y, 0.f));

  glm::vec3 across(motion.x, 0.f, motion.z);
  for (int i = 0; i < kSlideIterations; ++i) {
    float dist = glm::length(across);
    if (dist < 1e-6f) break;
    glm::vec3 dir = across / dist;
    float moved = 0.f;
    if (!cast(p, dir, dist, moved, n)) {
      p += across;
      break;
    }
    p += dir * moved;
    glm::vec3 rest = across - dir * moved;
    // Walls and slopes too steep to walk hold us back like upright walls: no climbing them.
    glm::vec3 plane = n;
    if (n.y < cosLimit) {
      glm::vec3 flat(n.x, 0.f, n.z);
      plane = glm::length(flat) > 1e-5f ? glm::normalize(flat) : n;
    }
    across = rest - glm::dot(rest, plane) * plane;
    if (n.y >= cosLimit) across.y = std::max(across.y, 0.f);
  }

  float drop = climbed + std::max(-motion.y, 0.f);
  if (drop > 0.f) {
    float moved = 0.f;
    if (cast(p, -kUp, drop, moved, n)) {
      out.landed = n.y > 0.01f;
      out.ground = n;
    }
    p.y -= moved;
  }
  out.position = p;
  return out;
}

bool CharacterController::onStepEdge(const glm::vec3& start, const Outcome& out) const {
  // A rounded foot meets a step's edge with a contact normal that leans further the smaller the
  // stride, so that normal says nothing about the step. Look at the face beyond the contact.
  glm::vec3 flat(out.ground.x, 0.f, out.ground.z);
  float across = glm::length(flat);
  if (across < 1e-4f || out.ground.y <= 0.f) return false;
  float cylinder = std::max(0.f, height - 2.f * radius);
  glm::vec3 foot = out.position - kUp * (cylinder * 0.5f);  // centre of the bottom hemisphere
  glm::vec3 contact = foot - out.ground * radius;
  float startSole = start.y - cylinder * 0.5f - radius;
  if (contact.y - startSole > stepOffset + skinWidth) return false;
  float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
  // Just past the contact, away from the capsule; the ray starts a step's height up so that it
  // begins outside even a slope rising steeply from there.
  float inset = std::max(2.f * skinWidth, 0.01f);
  glm::vec3 probe = contact - flat / across * inset;
  float lift = std::max(stepOffset, inset);
  RaycastHit hit;
  if (!Env::physics().raycast(probe + kUp * lift, -kUp, lift + inset, &hit, ~0, false, this))
    return false;
  // The top must be walkable and level with the contact, not a face rising past it.
  return hit.normal.y >= cosLimit && hit.point.y <= contact.y + inset;
}

void CharacterController::move(const glm::vec3& motion) {
  if (!std::isfinite(motion.x + motion.y + motion.z)) {
    Log::write("CharacterController on " + gameObject().path() +
               ": Move with a non-finite motion ignored");
    return;
  }
  if (!isActiveAndEnabled()) return;
  PhysicsWorld& world = Env::physics();
  world.sync();
  world.place(*this);
  glm::vec3 start = transform().position() + center;
  float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
  bool across = glm::length(glm::vec2(motion.x, motion.z)) > 1e-6f;
  Outcome out = attempt(start, motion, across ? stepOffset : 0.f);
  // Stepping up must end on walkable ground, or on the edge of it; otherwise the climb is not
  // allowed.
  if (across && stepOffset > 0.f && out.landed && out.ground.y < cosLimit &&
      !onStepEdge(start, out))
    out = attempt(start, motion, 0.f);
  grounded_ = out.landed;
  float dt = Env::time().deltaTime();
  velocity_ = dt > 0.f ? (out.position - start) / dt : glm::vec3(0.f);
  transform().setPosition(out.position - center);
  world.place(*this);
}

bool CharacterController::simpleMove(const glm::vec3& speed) {
  float dt = Env::time().deltaTime();
  fallSpeed_ = grounded_ ? 0.f : fallSpeed_ + Env::physics().gravity().y * dt;
  // A small push down keeps the capsule on the ground it walks over.
  float down = grounded_ ? std::min(-stepOffset, -0.01f) : fallSpeed_ * dt;
  move(glm::vec3(speed.x * dt, down, speed.z * dt));
  return grounded_;
}

}  // namespace od
