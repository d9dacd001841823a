#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace od {

// What the two follow rigs share: an object carrying the camera as a child that glides after a
// follow point (found by tag when the scene starts) and holds a yaw and a pitch fed by look
// values. The rigs differ only in the tag of their follow point.
class FollowRig : public Component {
 public:
  float CameraMoveSpeed = 120.f;  // units per second towards the follow point
  glm::vec3 FollowPOS{0.f};
  float clampAngleYup = 80.f;  // pitch limit, both ways
  float clampAngleYdown = -80.f;
  float inputSensitivity = 150.f;  // degrees per second per unit of look value
  Ref<GameObject> CameraObj;
  Ref<GameObject> PlayerObj;
  float camDistanceXToPlayer = 0.f;
  float camDistanceYToPlayer = 0.f;
  float camDistanceZToPlayer = 0.f;
  float mouseX = 0.f;
  float mouseY = 0.f;
  float finalInputX = 0.f;
  float finalInputZ = 0.f;
  float smoothX = 0.f;
  float smoothY = 0.f;
  float inputX = 0.f;
  float inputY = 0.f;
  Ref<Slider> SenstivitySlider;

  void reflect(Reflector& r) override;
  void start() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;

  GameObject* followPoint() const { return CameraFollowObj.get(); }
  float yaw() const { return rotY; }
  float pitch() const { return rotX; }

 protected:
  // The tag of the object this rig follows.
  virtual const char* followTag() const = 0;

 private:
  Ref<GameObject> CameraFollowObj;
  float rotY = 0.f;
  float rotX = 0.f;
  bool placed_ = false;     // put on its follow point, in its first frame and after a break
  bool following_ = false;  // the follow point was in play last frame
};

}  // namespace od
