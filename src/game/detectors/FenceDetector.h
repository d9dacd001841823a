#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A placement slot for a fence panel hanging from a crane (tagged "Connect"): the panel is let
// go of and snapped into the slot, then its three parts show one by one. The first of two
// partner slots to be filled makes the other the last; when the last one's parts are up, the
// crane is put away, the closing scene plays with "Well done!! you have complete your job", and
// the level completes 18 seconds later.
class FenceDetector final : public Component {
  OD_COMPONENT(FenceDetector)
 public:
  bool islast = false;
  Ref<GameObject> otherDetector;  // carries the partner slot
  Ref<GameObject> LAstCutScene;
  Ref<GameObject> Crane, CraneCam, Controls;
  Ref<GameObject> RuntimeInst;  // the pop-up; its child 0 holds the label

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  Routine MekMyChild(Ref<GameObject> panel);
};

}  // namespace od
