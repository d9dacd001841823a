#pragma once
#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The compact excavator: no slewing body; boom, arm and bucket measured on local X. The boom
// takes "ExcvatorArm" and hands a refused command over to the arm; the bucket takes
// "ExcvatorHand" at the plain step. "ExcvatorForeArm" is sampled into StateArm, but the arm moves
// only through the boom's hand-over.
class CompactExcavatorControl final : public Component {
  OD_COMPONENT(CompactExcavatorControl)
 public:
  Ref<GameObject> lBow;
  Ref<GameObject> arm;
  Ref<GameObject> hand;
  float minLBow = 0.f, maxLBow = 0.f;  // degrees on local X, in (-180, 180]
  float minArm = 0.f, maxArm = 0.f;
  float minHand = 0.f, maxHand = 0.f;
  int StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;  // StateBody is never written
  AudioClip bodyClip;                                             // held; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;

 public:
  glm::vec3 value{0.f};      // degrees per physics step of every joint
  glm::vec3 bodyvalue{0.f};  // held; there is no body to turn

  void reflect(Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace od
