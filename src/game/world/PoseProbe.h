#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace od {

// A read-out for scenarios and the inspector: after every frame's animation it writes down the
// state the Animator on its object plays and how far the object has swung and slid from where
// it stood when it woke (a door leaf, a barrier arm, a clock hand), in whole degrees and whole
// centimetres so a scenario can compare them exactly, and whether anything has moved it at all
// since (a clock hand set from the time of day). Put it after the Animator on the object.
class PoseProbe final : public Component {
  OD_COMPONENT(PoseProbe)
 public:
  std::string state;   // the Animator's current state, empty without one
  int turned = 0;      // degrees between the local rotation now and at wake-up
  int shifted = 0;     // centimetres between the local position now and at wake-up
  bool moved = false;  // its pose (or a parent's) has been set to another value since wake-up

  void awake() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override {
    r.field("state", state);
    r.field("turned", turned);
    r.field("shifted", shifted);
    r.field("moved", moved);
  }

 private:
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 restPosition_{0.f};
  std::uint64_t restStamp_ = 0;
};

}  // namespace od
