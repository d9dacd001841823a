#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 2's checkpoints as the player placement reads them; no task of level 2 calls the placement.
// The level's task script switches, moves and animates these objects; the comments say how.
class homelinelevel2 final : public LevelHolderOf<homelinelevel2> {
  OD_COMPONENT(homelinelevel2)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
