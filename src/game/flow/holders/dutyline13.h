#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 13: dropping two officers at their posts.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline13 final : public LevelHolderOf<dutyline13> {
  OD_COMPONENT(dutyline13)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> oficers_policestation;  // switched off
  Ref<GameObject> frstofficer;            // first officer at his post: switched on
  Ref<GameObject> secndofficer;           // second officer at his post: switched on
  Ref<GameObject> policecarpark;          // switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("oficers_policestation", oficers_policestation);
    r.field("frstofficer", frstofficer);
    r.field("secndofficer", secndofficer);
    r.field("policecarpark", policecarpark);
  }
};

}  // namespace od
