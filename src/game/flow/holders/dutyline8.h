#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 8: the wife to the parlour, then the meeting at the station.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline8 final : public LevelHolderOf<dutyline8> {
  OD_COMPONENT(dutyline8)
 public:
  RefList<GameObject> Level_Checkpoints;     // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;             // the first checkpoint
  Ref<GameObject> policectrl;                // not read
  Ref<GameObject> wifehouse;                 // switched off
  Ref<GameObject> wifeparlor;                // switched on
  Ref<GameObject> policestation_cardummy;    // switched on
  Ref<GameObject> realpolicecar;             // not read
  Ref<GameObject> policestation_spawnpoint;  // where the player is put at the station
  Ref<GameObject> garragecar;                // switched off

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("policectrl", policectrl);
    r.field("wifehouse", wifehouse);
    r.field("wifeparlor", wifeparlor);
    r.field("policestation_cardummy", policestation_cardummy);
    r.field("realpolicecar", realpolicecar);
    r.field("policestation_spawnpoint", policestation_spawnpoint);
    r.field("garragecar", garragecar);
  }
};

}  // namespace od
