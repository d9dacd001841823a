#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// For a level played in a vehicle or machine: switches on the level's control panels and, as
// asked, hands the vehicle follow camera its target and distance or shows the free-look camera
// with its crane.
class LevelControlsOnOFF final : public Component {
  OD_COMPONENT(LevelControlsOnOFF)
 public:
  RefList<GameObject> MyControls;  // the level's control panels
  Ref<GameObject> FolloCam;        // carries the vehicle FollowCamera
  Ref<GameObject> Vehicle;         // what that camera trails
  Ref<GameObject> FreeLookCam;
  Ref<GameObject> Crane;  // shown with the free-look camera
  bool UseCamera = false;
  bool useFreeLook = false;
  float Distance = 0.f;  // follow distance handed to the camera, units

  void start() override;
  void reflect(Reflector& r) override {
    r.field("MyControls", MyControls);
    r.field("FolloCam", FolloCam);
    r.field("Vehicle", Vehicle);
    r.field("FreeLookCam", FreeLookCam);
    r.field("Crane", Crane);
    r.field("UseCamera", UseCamera);
    r.field("useFreeLook", useFreeLook);
    r.field("Distance", Distance);
  }
};

}  // namespace od
