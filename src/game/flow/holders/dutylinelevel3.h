#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 3: guard duty while an officer takes the prisoner.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutylinelevel3 final : public LevelHolderOf<dutylinelevel3> {
  OD_COMPONENT(dutylinelevel3)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> plocctrl;               // not read
  Ref<GameObject> cutscene;               // switched on
  Ref<GameObject>
      dutyofficer;  // the officer whose follower behaviour and navigation agent are enabled

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("cutscene", cutscene);
    r.field("dutyofficer", dutyofficer);
  }
};

}  // namespace od
