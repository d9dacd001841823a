#pragma once
#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshAgent.h"

namespace od {

// A companion or colleague who follows the player on the navigation mesh while the player is
// inside the follow band (farther than attack_Distance, nearer than walk_Distance, both
// strict), and otherwise stands and turns to face the player. With `off` set, the character
// swaps itself once for `off2` and `off` 0.2 s after it first stands still.
class EnemyAI final : public Component {
  OD_COMPONENT(EnemyAI)
 public:
  RefList<GameObject> walkpoints;  // kept for the scenes that carry it; not walked

 private:
  [[maybe_unused]] int walk_index = 0;

 public:
  Ref<GameObject> playerTarget;  // empty: the active object tagged "Player" at start

 private:
  Ref<Animator> anim;
  Ref<NavMeshAgent> navAgent;

 public:
  float walk_Distance = 8.f;    // units: outer edge of the follow band
  float attack_Distance = 2.f;  // units: inner edge of the follow band
  Ref<GameObject> off;          // shown, after off2, when the character swaps itself out
  Ref<GameObject> off2;

 private:
  [[maybe_unused]] glm::vec3 nextDestination{0.f};

 public:
  // Whether the last frame had the target inside the band (read-out for tools and tests).
  bool following() const { return following_; }
  bool swapStarted() const { return swapStarted_; }

  void start() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("walkpoints", walkpoints);
    r.field("playerTarget", playerTarget);
    r.field("walk_Distance", walk_Distance);
    r.field("attack_Distance", attack_Distance);
    r.field("off", off);
    r.field("off2", off2);
  }

 private:
  void faceTarget(const glm::vec3& target);
  Routine swap();

  bool following_ = false;
  bool swapStarted_ = false;
};

}  // namespace od
