#pragma once
#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The full-size excavator's joints: slewing upper body (local Y), boom, arm and bucket (local Z),
// each by the limited joint step from the "ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm" and
// "ExcvatorHand" axes. A boom command that its limit refuses goes to the arm instead. It also
// keeps `projector` at `pos` and can pick a load into the bucket. The machine's travel belongs
// to its vehicle controller, not to this component.
class ExcavatorControl final : public Component {
  OD_COMPONENT(ExcavatorControl)
 public:
  Ref<GameObject> body;  // slewing upper body, local Y
  Ref<GameObject> lBow;  // boom, local Z
  Ref<GameObject> arm;   // fore-arm, local Z
  Ref<GameObject> hand;  // bucket, local Z; carries the box volume PickObject switches
  float minBody = 0.f, maxBody = 0.f;  // degrees, in (-180, 180]
  float minLBow = 0.f, maxLBow = 0.f;
  float minArm = 0.f, maxArm = 0.f;
  float minHand = 0.f, maxHand = 0.f;
  int StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;  // this step's axis samples
  AudioClip bodyClip;  // held for scene authoring; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;  // last normalised angle measured

 public:
  Ref<GameObject> handObj;      // new parent of a picked load; its tag is compared with "Hand"
  Ref<GameObject> objPosition;  // where a picked load is put (world position)
  Ref<GameObject> pickParent;   // held for scene authoring
  Ref<GameObject> pickObject;   // the load PickObject attaches
  Ref<GameObject> projector;    // marker kept at `pos`
  Ref<GameObject> pos;
  glm::vec3 value{0.f};      // degrees per physics step of boom and arm; the bucket takes twice
  glm::vec3 bodyvalue{0.f};  // degrees per physics step of the body

  void reflect(Reflector& r) override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& c) override;

  // Takes `pickObject` into the bucket: the bucket's box volume goes off, the load stops being
  // simulated, becomes a child of `handObj` and moves to `objPosition`.
  void PickObject();
  // Switches the bucket's box volume back on 5 seconds later.
  void EnableCollider();

  float lastAngle() const { return angle; }

 private:
  Routine enableColliderRoutine();
};

}  // namespace od
