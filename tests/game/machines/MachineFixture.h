#pragma once
// Machines in a bare scene: joints are plain objects, the on-screen controls are the virtual
// axes set by hand, and time goes by in whole physics steps.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "game/machines/LimitedJointStep.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "support/PhysicsFixture.h"

namespace od::test {

class MachineFixture : public PhysicsFixture {
 protected:
  GameObject* joint(const std::string& name, glm::vec3 euler = glm::vec3(0.f),
                    GameObject* parent = nullptr) {
    GameObject* j = make(name, parent);
    j->transform().setLocalEulerAngles(euler);
    return j;
  }
  static void axis(const char* name, float value) { Env::input().setVirtualAxis(name, value); }
  // Exactly n physics steps (frames shorter than a step, so none runs two).
  void steps(int n) {
    const std::uint64_t target = engine->physics().steps() + static_cast<std::uint64_t>(n);
    while (engine->physics().steps() < target) engine->frame(0.01f);
  }
  // One normalised Euler component, as the machines measure it.
  static float angle(const GameObject* go, int component) {
    return LimitedJointStep::normalize(go->transform().localEulerAngles()[component]);
  }
};

}  // namespace od::test
