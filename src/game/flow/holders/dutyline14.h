#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 14: the bomb in the market.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline14 final : public LevelHolderOf<dutyline14> {
  OD_COMPONENT(dutyline14)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject>
      plocctrl;  // the player's control object, off while the first task's cutscene plays
  Ref<GameObject> cutscene;            // that cutscene
  Ref<GameObject> bombdiffuse;         // the live bomb: switched off
  Ref<GameObject> policestationcar;    // switched off
  Ref<GameObject> spawnpoint;          // where the player is put at the market
  Ref<GameObject> policecarbombplace;  // the police car at the market: switched on

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("cutscene", cutscene);
    r.field("bombdiffuse", bombdiffuse);
    r.field("policestationcar", policestationcar);
    r.field("spawnpoint", spawnpoint);
    r.field("policecarbombplace", policecarbombplace);
  }
};

}  // namespace od
