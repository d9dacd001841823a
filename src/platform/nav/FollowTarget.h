#pragma once
#include "platform/core/Component.h"

namespace od {

class NavMeshAgent;

// Keeps the NavMeshAgent on its object heading for `target`: each frame in which the target has
// moved `repathDistance` since the agent was last sent, it is sent again to where the target
// stands. The agent's own stoppingDistance decides how near it comes. A sandbox and tool piece
// for trying agents; the game's characters carry their own follow rules.
class FollowTarget final : public Component {
  OD_COMPONENT(FollowTarget)
 public:
  Ref<GameObject> target;
  float repathDistance = 0.25f;  // units the target moves before the agent is sent again

  void start() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("target", target);
    r.field("repathDistance", repathDistance);
  }

 private:
  NavMeshAgent* agent_ = nullptr;
  bool sent_ = false;
  glm::vec3 sentTo_{0.f};
};

}  // namespace od
