#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 9: the bank robbery, with officers.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline9 final : public LevelHolderOf<dutyline9> {
  OD_COMPONENT(dutyline9)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> thief;                  // first robber, with his own animator
  Ref<GameObject> thief2;                 // second robber, with his own animator
  Ref<GameObject> oficers_policestation;  // the officers at the station: switched off
  Ref<GameObject> officer_bank;           // the officers at the bank: switched on
  Ref<GameObject> spawnpointbank;         // where the player is put at the bank
  Ref<GameObject> policestationcar;       // switched off
  Ref<GameObject> bankcar;                // switched on

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("thief", thief);
    r.field("thief2", thief2);
    r.field("oficers_policestation", oficers_policestation);
    r.field("officer_bank", officer_bank);
    r.field("spawnpointbank", spawnpointbank);
    r.field("policestationcar", policestationcar);
    r.field("bankcar", bankcar);
  }
};

}  // namespace od
