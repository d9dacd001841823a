#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 4: escorting the cash van from the bank.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline4 final : public LevelHolderOf<dutyline4> {
  OD_COMPONENT(dutyline4)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> plocctrl;               // not read
  Ref<GameObject> cashcardummy;           // the parked cash van: switched off
  Ref<GameObject> realcashcar;            // the driving cash van: switched on
  Ref<GameObject> policestationcar;       // the parked police car: switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("cashcardummy", cashcardummy);
    r.field("realcashcar", realcashcar);
    r.field("policestationcar", policestationcar);
  }
};

}  // namespace od
