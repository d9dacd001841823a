#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 12: saluting the chief and taking him to his chair.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline12 final : public LevelHolderOf<dutyline12> {
  OD_COMPONENT(dutyline12)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> oficers_policestation;  // not read
  Ref<GameObject> policeBOSS;             // the chief: woken to follow, later switched off
  Ref<GameObject> policebosschair;        // the chief in his chair: switched on

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("oficers_policestation", oficers_policestation);
    r.field("policeBOSS", policeBOSS);
    r.field("policebosschair", policebosschair);
  }
};

}  // namespace od
