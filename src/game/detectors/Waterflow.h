#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace od {

// The fire-truck job: when the player's truck reaches the fire, the truck is stopped and taken
// from the player, its water cannon turns to the fire and sprays, the spraying camera takes
// over, the fire goes out and the level is complete. Each entry runs its own sequence.
class Waterflow final : public Component {
  OD_COMPONENT(Waterflow)
 public:
  Ref<GameObject> water_thrower;  // the cannon, turned to aim at fireLookAt
  Ref<ParticleSystem> water;      // the jet; only its emission is switched
  Ref<GameObject> firettruck;     // a vehicle with a rigid body
  Ref<GameObject> fire;
  Ref<GameObject> truckCamera;
  Ref<GameObject> AnimationCamera;
  Ref<GameObject> fireLookAt;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  Routine TruckWait();
};

}  // namespace od
