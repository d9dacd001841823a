#pragma once
#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The bulldozer's blade: lift arm and blade tilt, both measured on local X, by the limited joint
// step from "BulldozerArm" and "BulldozerHand". The arm's axis works the other way round: +1
// lowers the angle towards minArm.
class BullDozerControls final : public Component {
  OD_COMPONENT(BullDozerControls)
 public:
  Ref<GameObject> arm;
  Ref<GameObject> hand;
  float minArm = 0.f, maxArm = 0.f;  // degrees on local X
  float minHand = 0.f, maxHand = 0.f;
  int StateArm = 0, StateHand = 0;
  AudioClip bodyClip;  // held; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;

 public:
  glm::vec3 value{0.f};  // degrees per physics step of both joints

  void reflect(Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace od
