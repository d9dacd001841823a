#include "game/world/FollowRig.h"

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace od {

void FollowRig::reflect(Reflector& r) {
  r.field("CameraMoveSpeed", CameraMoveSpeed);
  r.field("FollowPOS", FollowPOS);
  r.field("clampAngleYup", clampAngleYup);
  r.field("clampAngleYdown", clampAngleYdown);
  r.field("inputSensitivity", inputSensitivity);
  r.field("CameraObj", CameraObj);
  r.field("PlayerObj", PlayerObj);
  r.field("camDistanceXToPlayer", camDistanceXToPlayer);
  r.field("camDistanceYToPlayer", camDistanceYToPlayer);
  r.field("camDistanceZToPlayer", camDistanceZToPlayer);
  r.field("mouseX", mouseX);
  r.field("mouseY", mouseY);
  r.field("finalInputX", finalInputX);
  r.field("finalInputZ", finalInputZ);
  r.field("smoothX", smoothX);
  r.field("smoothY", smoothY);
  r.field("inputX", inputX);
  r.field("inputY", inputY);
  r.field("SenstivitySlider", SenstivitySlider);
}

void FollowRig::start() {
  // Angles as the transform reports them, 0..360: a rig tilted 10 degrees up reads 350.
  const glm::vec3 local = transform().localEulerAngles();
  rotY = local.y;
  rotX = local.x;
  PlayerObj = GameObject::findWithTag("Player");
  CameraFollowObj = GameObject::findWithTag(followTag());
}

void FollowRig::onEnable() {
  placed_ = false;  // back in use after a break: start on the follow point, not where it was
}

void FollowRig::update() {
  const float dt = Env::time().deltaTime();
  finalInputX = finalInputX + mouseX;
  finalInputZ = mouseY - finalInputZ;
  rotY += finalInputX * inputSensitivity * dt;
  rotX += finalInputZ * inputSensitivity * dt;
  rotX = Math::clamp(rotX, -clampAngleYup, clampAngleYup);
  transform().setRotation(Math::euler(rotX, rotY, 0.f));
}

void FollowRig::lateUpdate() {
  // After every frame update, so the rig sees where the follow point ended up this frame.
  GameObject* follow = CameraFollowObj.get();
  if (!follow) return;
  // While the follow point is out of play (the officer at the wheel) the rig holds still.
  const bool following = follow->activeInHierarchy();
  const bool back = following && !following_;
  following_ = following;
  if (!following) return;
  // The first frame puts the rig on its follow point: all levels share one scene, so where the
  // scene left the rig may be across town from this level's start, and the briefing (time
  // scale 0) would otherwise show that place and then the glide across. So does the frame the
  // follow point comes back, as the officer gets out of a car driven across town.
  if (!placed_ || back) {
    placed_ = true;
    transform().setPosition(follow->transform().position());
    return;
  }
  const float step = CameraMoveSpeed * Env::time().deltaTime();
  transform().setPosition(
      Math::moveTowards(transform().position(), follow->transform().position(), step));
}

}  // namespace od
