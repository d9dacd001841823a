#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A three-joint machine of the excavator's build without a bucket: slewing body (local Y), boom
// and arm (local Z), each by the limited joint step from the axes named in `bodyRot`, `arm1` and
// `arm2`. The boom does not hand over to the arm.
class ExcavatorCutterControl final : public Component {
  OD_COMPONENT(ExcavatorCutterControl)
 public:
  Ref<GameObject> body;
  Ref<GameObject> lBow;
  Ref<GameObject> arm;
  float minBody = 0.f, maxBody = 0.f;  // degrees, in (-180, 180]
  float minLBow = 0.f, maxLBow = 0.f;
  float minArm = 0.f, maxArm = 0.f;
  float minHand = 0.f, maxHand = 0.f;  // held; no joint uses them
  int StateBody = 0, StateLBow = 0, StateArm = 0;

 private:
  // The axis names; scene files may rename them so two machines of this build work apart.
  std::string bodyRot = "ExcvatorBody";
  std::string arm1 = "ExcvatorArm";
  std::string arm2 = "ExcvatorForeArm";

 public:
  AudioClip bodyClip;  // held; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;

 public:
  // Held for scene authoring; nothing here reads them.
  Ref<GameObject> handObj, objPosition, pickParent, pickObject, projector, pos;
  glm::vec3 value{0.f};      // degrees per physics step of boom and arm
  glm::vec3 bodyvalue{0.f};  // degrees per physics step of the body

  void reflect(Reflector& r) override;
  void fixedUpdate() override;

  const std::string& bodyAxis() const { return bodyRot; }
  const std::string& boomAxis() const { return arm1; }
  const std::string& armAxis() const { return arm2; }
};

}  // namespace od
