/*
 * Moves a capsule by sweeping it through the physics world. Move validates the motion and has
 * attempt work out the end position in three phases: up, across with sliding, then down, all built
 * on cast. Move records whether the down phase landed, and SimpleMove reads that on its next call
 * to choose between a ground push and a growing fall speed. SimpleMove scales by the frame's delta
 * time, so it suits one call per frame.
 */
#include "platform/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"

namespace od {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr int kSlideIterations = 4;
}  // namespace

void CharacterController::Awake() {
  if (radius > 0.f && height >= 0.f && stepOffset >= 0.f && skinWidth >= 0.f) return;
  Log::Write("CharacterController on " + gameObject().path() +
             ": negative size; using its magnitude");
  // Zero fails the test above as well, so the radius gets a floor of 0.01 besides losing its sign.
  radius = std::max(std::abs(radius), 0.01f);
  height = std::abs(height);
  stepOffset = std::abs(stepOffset);
  skinWidth = std::abs(skinWidth);
}

bool CharacterController::cast(const glm::vec3& from, const glm::vec3& dir, float dist,
                               float& moved, glm::vec3& normal) const {
  // The sweep reaches a skin further than the move, so a surface just ahead still counts as met.
  float reach = dist + skinWidth;
  float fraction = 1.f;
  if (!PhysicsWorld::shared().sweep(*this, from, from + dir * reach, fraction, normal)) {
    moved = dist;
    return false;
  }
  // Stops a skin short of the surface. With dist 1 and skinWidth 0.1, a hit at fraction 0.5 of the
  // 1.1 reach lies 0.55 away and allows 0.45. A surface nearer than the skin allows no movement.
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
  // What was risen beyond the requested upward motion is step climb, which the down phase gives
  // back. With climb 0.3 and motion.y 0.1, a free rise of 0.4 leaves 0.3 to undo; a ceiling that
  // stops the rise at 0.25 leaves 0.15.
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
    // Removes the part of the remaining motion that runs into the plane and keeps the part along
    // it: rest (1, 0, 1) against plane (-1, 0, 0) becomes (0, 0, 1).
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

void CharacterController::Move(const glm::vec3& motion) {
  // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
  if (!std::isfinite(motion.x + motion.y + motion.z)) {
    Log::Write("CharacterController on " + gameObject().path() +
               ": Move with a non-finite motion ignored");
    return;
  }
  if (!isActiveAndEnabled()) return;
  PhysicsWorld& world = PhysicsWorld::shared();
  world.sync();
  world.place(*this);
  glm::vec3 start = transform().position() + center;
  float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
  bool across = glm::length(glm::vec2(motion.x, motion.z)) > 1e-6f;
  Outcome out = attempt(start, motion, across ? stepOffset : 0.f);
  // Stepping up must end on walkable ground; otherwise the climb is not allowed.
  if (across && stepOffset > 0.f && out.landed && out.ground.y < cosLimit)
    out = attempt(start, motion, 0.f);
  grounded_ = out.landed;
  float dt = Env::time().deltaTime();
  // Taken from the distance really covered, so a blocked move shows up as a low velocity; a zero
  // delta time gives zero instead of a division by zero.
  velocity_ = dt > 0.f ? (out.position - start) / dt : glm::vec3(0.f);
  transform().setPosition(out.position - center);
  world.place(*this);
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
  float dt = Env::time().deltaTime();
  // Fall speed builds up while airborne and resets on the ground. With gravity -10 and steps of
  // 0.1 s it goes -1, -2, giving drops of 0.1 and 0.2. The y of speed is ignored.
  fallSpeed_ = grounded_ ? 0.f : fallSpeed_ + PhysicsWorld::shared().gravity().y * dt;
  // A small push down keeps the capsule on the ground it walks over.
  float down = grounded_ ? std::min(-stepOffset, -0.01f) : fallSpeed_ * dt;
  Move(glm::vec3(speed.x * dt, down, speed.z * dt));
  return grounded_;
}

}  // namespace od
