#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 1: breakfast at home, the school run with the daughter, and the first seat at the station.
// The level's task script switches, moves and animates these objects; the comments say how.
class homeline9 final : public LevelHolderOf<homeline9> {
  OD_COMPONENT(homeline9)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> shelf_tray;             // not read
  Ref<GameObject> tray_hand;              // switched off
  Ref<GameObject> tray_table;             // switched off
  Ref<GameObject> chair_girl;             // switched off
  Ref<GameObject> garragegirl;            // the daughter at the garage: on, later off
  Ref<GameObject> schoolgirl;             // the daughter at school: switched on
  Ref<GameObject> cutscene;               // the breakfast cutscene of the first task
  Ref<GameObject> plocctrl;       // the player's control object, off while that cutscene plays
  Ref<GameObject> spawnpoint;     // where the player is put at the station
  Ref<GameObject> gragecar;       // the car parked in the garage: switched off
  Ref<GameObject> bro1;           // not read
  Ref<GameObject> bro2;           // not read
  Ref<GameObject> VF_checkpoint;  // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("shelf_tray", shelf_tray);
    r.field("tray_hand", tray_hand);
    r.field("tray_table", tray_table);
    r.field("chair_girl", chair_girl);
    r.field("garragegirl", garragegirl);
    r.field("schoolgirl", schoolgirl);
    r.field("cutscene", cutscene);
    r.field("plocctrl", plocctrl);
    r.field("spawnpoint", spawnpoint);
    r.field("gragecar", gragecar);
    r.field("bro1", bro1);
    r.field("bro2", bro2);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
