#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 19: the school run with the daughter.
// The level's task script switches, moves and animates these objects; the comments say how.
class level19 final : public LevelHolderOf<level19> {
  OD_COMPONENT(level19)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> gragecar;               // switched off
  Ref<GameObject> girl;                   // the daughter, woken to follow and board
  Ref<GameObject> schoolkids;             // the children at school: switched on
  RefList<GameObject> TaskObjects;        // not read
  Ref<GameObject> VF_checkpoint;          // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("girl", girl);
    r.field("schoolkids", schoolkids);
    r.field("TaskObjects", TaskObjects);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
