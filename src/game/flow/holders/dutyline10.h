#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 10: taking the robber to the helicopter.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline10 final : public LevelHolderOf<dutyline10> {
  OD_COMPONENT(dutyline10)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> policectrl;             // not read
  Ref<GameObject> thief;                  // not read
  Ref<GameObject> thief2;                 // not read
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
