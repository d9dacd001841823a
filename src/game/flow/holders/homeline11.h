#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 11: resolving the trouble at the shown location.
// The level's task script switches, moves and animates these objects; the comments say how.
class homeline11 final : public LevelHolderOf<homeline11> {
  OD_COMPONENT(homeline11)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // not read
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> oficers_policestation;  // switched off
  Ref<GameObject> officer_bank;           // switched on
  Ref<GameObject> spawnpointbank;         // where the player is put
  Ref<GameObject> policestationcar;       // switched off
  Ref<GameObject> bankcar;                // switched on

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("oficers_policestation", oficers_policestation);
    r.field("officer_bank", officer_bank);
    r.field("spawnpointbank", spawnpointbank);
    r.field("policestationcar", policestationcar);
    r.field("bankcar", bankcar);
  }
};

}  // namespace od
