#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 20: the drive with both children.
// The level's task script switches, moves and animates these objects; the comments say how.
class level20 final : public LevelHolderOf<level20> {
  OD_COMPONENT(level20)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> gragecar;               // switched off
  Ref<GameObject> girl;                   // the daughter, woken to follow and board
  Ref<GameObject> boy;                    // the son, woken to follow and board
  RefList<GameObject> TaskObjects;        // not read
  Ref<GameObject> VF_checkpoint;          // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("girl", girl);
    r.field("boy", boy);
    r.field("TaskObjects", TaskObjects);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
