#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 7's home objects: the garage car, the market car and the brother.
// The level's task script switches, moves and animates these objects; the comments say how.
class homeline7 final : public LevelHolderOf<homeline7> {
  OD_COMPONENT(homeline7)
 public:
  RefList<GameObject> Level_Checkpoints;  // not read
  Ref<GameObject> gragecar;               // switched off
  Ref<GameObject> MarketMomSpawn;         // not read
  Ref<GameObject> MarketCar;              // switched off
  Ref<GameObject> bro1;                   // the brother: woken to follow, later switched off
  Ref<GameObject> VF_checkpoint;          // not read

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("MarketMomSpawn", MarketMomSpawn);
    r.field("MarketCar", MarketCar);
    r.field("bro1", bro1);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
