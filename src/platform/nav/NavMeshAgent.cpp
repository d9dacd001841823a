/*
 * Records what an agent is asked to do. These methods only set the destination and its flags, and
 * the navigation world acts on them at its next update. Enabling adds the agent to that world;
 * disabling removes it and clears the request.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Env.h"
#include "platform/nav/NavWorld.h"

namespace od {

NavMeshAgent::~NavMeshAgent() {
  if (registered_) Env::nav().remove(*this);
}

void NavMeshAgent::onEnable() {
  Env::nav().add(*this);
}

void NavMeshAgent::onDisable() {
  Env::nav().remove(*this);
  hasDestination_ = false;
  destinationDirty_ = false;
  pathPending = false;
  hasArrived = false;
  velocity_ = glm::vec3(0.f);
  setStatus(NavPathStatus::None);
  // Forgetting the last reported status lets the same problem be logged again after the agent is
  // re-enabled.
  reported_ = NavPathStatus::None;
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
  if (!isActiveAndEnabled()) return false;
  // A follower asks every frame: the same point again changes nothing.
  if (hasDestination_ && glm::distance(target, destination_) < 1e-4f) return true;
  destination_ = target;
  hasDestination_ = true;
  destinationDirty_ = true;
  pathPending = true;
  hasArrived = false;
  return true;
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  destinationDirty_ = true;  // the next update clears the crowd's target
  pathPending = false;
  hasArrived = false;
  setStatus(NavPathStatus::None);
  reported_ = NavPathStatus::None;
}

void NavMeshAgent::setStatus(NavPathStatus s) {
  status_ = s;
  pathStatus = navPathStatusName(s);
}

}  // namespace od
