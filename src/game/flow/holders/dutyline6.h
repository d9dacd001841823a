#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 6: catching the thief and taking him to the station.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline6 final : public LevelHolderOf<dutyline6> {
  OD_COMPONENT(dutyline6)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // switched off
  Ref<GameObject> thief;                  // the thief, with his own animator
  Ref<GameObject> bag;                    // the stolen bag, whose body gets gravity
  Ref<GameObject> realpolicecar;          // switched on

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("thief", thief);
    r.field("bag", bag);
    r.field("realpolicecar", realpolicecar);
  }
};

}  // namespace od
