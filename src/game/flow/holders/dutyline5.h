#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 5: taking the wife to the supermarket and shopping.
// The level's task script switches, moves and animates these objects; the comments say how.
class dutyline5 final : public LevelHolderOf<dutyline5> {
  OD_COMPONENT(dutyline5)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> VF_checkpoint;          // the first checkpoint
  Ref<GameObject> plocctrl;               // not read
  Ref<GameObject> marketcarpark;          // switched on
  Ref<GameObject> policestationcarpark;   // switched off
  Ref<GameObject> wifehouse;              // the wife at home, woken to follow and board the car
  Ref<GameObject> wifemarket;             // the wife at the market: switched on
  Ref<GameObject> spawnmarkt;             // where the player is put inside the market
  Ref<GameObject> realcarpolic;           // not read
  Ref<GameObject> DummyFood1;             // first item shown in the cart
  Ref<GameObject> DummyFood2;             // second item shown in the cart
  RefList<GameObject> TaskObjects;        // items in the player's hands; entries 2 and 4 are used

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("plocctrl", plocctrl);
    r.field("marketcarpark", marketcarpark);
    r.field("policestationcarpark", policestationcarpark);
    r.field("wifehouse", wifehouse);
    r.field("wifemarket", wifemarket);
    r.field("spawnmarkt", spawnmarkt);
    r.field("realcarpolic", realcarpolic);
    r.field("DummyFood1", DummyFood1);
    r.field("DummyFood2", DummyFood2);
    r.field("TaskObjects", TaskObjects);
  }
};

}  // namespace od
