#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 15: after dinner, off to bed.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline15 final : public LevelHolderOf<dutyline15> {
  OD_COMPONENT(dutyline15)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> plocctrl;  // the player's control object, off during the cutscene and again in
                             // the second task
  Ref<GameObject> cutscene;  // the first task's cutscene
  Ref<GameObject> sleepingofficer;  // switched on
  Ref<GameObject> sleepingwife;     // switched on
  Ref<GameObject> cutsneparent;     // switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("cutscene", cutscene);
    r.field("sleepingofficer", sleepingofficer);
    r.field("sleepingwife", sleepingwife);
    r.field("cutsneparent", cutsneparent);
  }
};

}  // namespace od
