#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace od {

// The concrete mixer: a drum that spins while the mixer is on, a chute that tilts down while the
// "Mixture" axis is +1 (the concrete stream growing by one particle a step, to 101) and back up
// while it rests, and a delivery arm that On() swings out and off() folds in.
class Mixture final : public Component {
  OD_COMPONENT(Mixture)
 public:
  float speed = 10.f;     // drum spin, degrees per second
  Ref<GameObject> body;   // the chute, tilted on local Z
  Ref<GameObject> body2;  // the drum, spun about its local X
  Ref<GameObject> body3;  // the delivery arm
  Ref<GameObject> onbtn, offbtn, unloadbtn;
  Ref<ParticleSystem> particle;        // the concrete stream
  float minBody = 0.f, maxBody = 0.f;  // chute limits, degrees

 private:
  float angle = 0.f;
  glm::vec3 vec{0.f};

 public:
  Ref<GameObject> unload;  // held; not read
  bool on = false;         // the drum spins
  int StateBody = 0;       // this step's chute command

 private:
  [[maybe_unused]] bool moveRight = false;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void On();
  void off();
  void Unload();
};

}  // namespace od
