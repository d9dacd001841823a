#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The drilling rig: an arm that pitches (local X) and a drill head that pitches (X) and swings
// (Y). It keeps its own copies of both joints' Euler angles, taken when the scene starts, steps
// those and writes them back, never reading the joints again. The arm's axis works the other way
// round, and a command the arm's limit refuses pitches the drill head instead.
class Driller final : public Component {
  OD_COMPONENT(Driller)
 public:
  Ref<GameObject> arm;
  Ref<GameObject> drill;
  float arm_min_limit = 0.f, arm_max_limit = 0.f;      // degrees
  float drill_min_limit = 0.f, drill_max_limit = 0.f;  // degrees, for its X and its Y alike
  float movement_speed = 2.f;                          // degrees per physics step
  std::string drill_hor;                               // axis that swings the drill
  std::string drill_ver;                               // held; not read
  std::string arm_ver;                                 // axis that pitches the arm
  int drill_input_hor = 0, arm_input = 0;
  bool canControll = true;  // reacts to input only while set

 private:
  glm::vec3 arm_rot{0.f};
  glm::vec3 drill_rot{0.f};
  float arm_angle = 0.f;
  float drill_angle = 0.f;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

  glm::vec3 armAngles() const { return arm_rot; }
  glm::vec3 drillAngles() const { return drill_rot; }
};

}  // namespace od
