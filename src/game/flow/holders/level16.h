#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 16: carrying a chair and two lamps into place.
// The level's task script switches, moves and animates these objects; the comments say how.
class level16 final : public LevelHolderOf<level16> {
  OD_COMPONENT(level16)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> chairplaced;            // switched off
  Ref<GameObject> chairinhand;            // on, then off
  Ref<GameObject> chairdrop;              // switched on
  Ref<GameObject> lampplace1;             // switched off
  Ref<GameObject> lampplace2;             // switched off
  Ref<GameObject> lampdrop1;              // switched on
  Ref<GameObject> lampdrop2;              // switched on
  Ref<GameObject> lampinhand;             // on and off twice
  RefList<GameObject> TaskObjects;        // not read
  Ref<GameObject> VF_checkpoint;          // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("chairplaced", chairplaced);
    r.field("chairinhand", chairinhand);
    r.field("chairdrop", chairdrop);
    r.field("lampplace1", lampplace1);
    r.field("lampplace2", lampplace2);
    r.field("lampdrop1", lampdrop1);
    r.field("lampdrop2", lampdrop2);
    r.field("lampinhand", lampinhand);
    r.field("TaskObjects", TaskObjects);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
