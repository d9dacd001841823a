#include "platform/nav/FollowTarget.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace od {

void FollowTarget::start() {
  agent_ = getComponent<NavMeshAgent>();
  if (!agent_)
    Log::write("FollowTarget " + gameObject().path() + ": no NavMeshAgent on the object");
}

void FollowTarget::update() {
  GameObject* t = target.get();
  if (!agent_ || !t || !t->activeInHierarchy() || !agent_->isActiveAndEnabled()) return;
  const glm::vec3 at = t->transform().position();
  // A disabled agent forgets its destination: send it again once it is back.
  if (sent_ && agent_->hasDestination() && glm::distance(at, sentTo_) < repathDistance) return;
  if (agent_->setDestination(at)) {
    sent_ = true;
    sentTo_ = at;
  }
}

}  // namespace od
