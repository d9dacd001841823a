#pragma once
#include "game/flow/levels/TaskRun.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace od {

// The agent of a character in a holder's field switched on (one log line if it has none).
template <class C>
void EnableAgent(const TaskRunBase& run, Ref<GameObject> C::*character) {
  if (auto* agent = run.component<NavMeshAgent>(character)) agent->setEnabled(true);
}

// wake: a child starts to follow the officer and gets into the car on reaching him. In
// this order: the follower, the agent, the boarding, and the body's box becomes a volume that
// the officer walks into rather than bumps against.
template <class C>
void Wake(const TaskRunBase& run, Ref<GameObject> C::*character) {
  run.enable(character, "EnemyAI");
  EnableAgent(run, character);
  run.enable(character, "HusbandIntoCar");
  if (auto* box = run.component<BoxCollider>(character)) box->isTrigger = true;
}

}  // namespace od
