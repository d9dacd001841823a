#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 2: the picture of the car to stop, and the chase.
// The level's task script switches, moves and animates these objects; the comments say how.
class homelinelevel1 final : public LevelHolderOf<homelinelevel1> {
  OD_COMPONENT(homelinelevel1)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject>
      plocctrl;  // the player's control object, off while the first task's cutscene plays
  Ref<GameObject> cutscene;          // that cutscene
  Ref<GameObject> car_thief;         // not read
  Ref<GameObject> policestationcar;  // the parked police car: switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("cutscene", cutscene);
    r.field("car_thief", car_thief);
    r.field("policestationcar", policestationcar);
  }
};

}  // namespace od
