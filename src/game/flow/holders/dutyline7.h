#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 7: carrying a chair inside and bringing the brother home (checkpoints and chairs).
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline7 final : public LevelHolderOf<dutyline7> {
  OD_COMPONENT(dutyline7)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> roomchair;              // the chair in the room: switched on
  Ref<GameObject> handchair;              // the chair in the hands: on, then off
  Ref<GameObject> loungechair;            // the chair in the lounge: switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("roomchair", roomchair);
    r.field("handchair", handchair);
    r.field("loungechair", loungechair);
  }
};

}  // namespace od
