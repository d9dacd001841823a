/*
 * Each frame measures the distance to the target, then either steers the navigation agent towards
 * it or stops the agent and turns on the spot. The standing branch also launches the swap
 * coroutine. A missing agent or animator just skips its part.
 */
#include "game/world/EnemyAI.h"

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace od {

void EnemyAI::start() {
  if (!playerTarget) playerTarget = GameObject::findWithTag("Player");
  anim = getComponent<Animator>();
  navAgent = getComponent<NavMeshAgent>();
}

void EnemyAI::update() {
  GameObject* target = playerTarget.get();
  if (!target) return;
  const glm::vec3 goal = target->transform().position();
  const float dist = glm::distance(transform().position(), goal);
  // With the defaults, distances of exactly 2 and 8 both count as standing, as does everything
  // beyond 8.
  following_ = attack_Distance < dist && dist < walk_Distance;
  if (following_) {
    if (navAgent) {
      navAgent->resume();
      navAgent->setDestination(goal);
    }
    if (anim) anim->setFloat("Walk", 1.f);
    return;
  }
  if (navAgent) navAgent->stop();
  if (anim) anim->setFloat("Walk", 0.f);
  faceTarget(goal);
  if (off && !swapStarted_) {
    // Set before the coroutine starts, because this branch can run again during the 0.2 s wait.
    swapStarted_ = true;
    startCoroutine(swap());
  }
}

void EnemyAI::faceTarget(const glm::vec3& target) {
  Transform& t = transform();
  const glm::vec3 here = t.position();
  const glm::vec3 look{target.x - here.x, 0.f, target.z - here.z};
  // Standing on the target's spot there is no way to face; keep the heading.
  if (glm::dot(look, look) < 1e-8f) return;
  // At 60 frames per second the factor is about 0.083; from 0.2 s a frame it is held at 1.
  const float factor = Math::clamp01(Env::time().deltaTime() * 5.f);
  t.setRotation(Math::slerp(t.rotation(), Math::lookRotation(look), factor));
}

Routine EnemyAI::swap() {
  co_await WaitForSeconds{0.2f};
  // Off first: the stand-ins appear in the frame the character leaves.
  gameObject().setActive(false);
  if (off2) off2->setActive(true);
  if (off) off->setActive(true);
}

}  // namespace od
