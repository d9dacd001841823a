#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Level 17: the family trip to the market; its second cutscene also ends levels 7 and 8.
// The level's task script switches, moves and animates these objects; the comments say how.
class Level1_script final : public LevelHolderOf<Level1_script> {
  OD_COMPONENT(Level1_script)
 public:
  RefList<GameObject> Level_Checkpoints;  // the checkpoints after the first, in task order
  Ref<GameObject> gragecar;               // switched off
  Ref<GameObject> MarketMomSpawn;         // where the player is put at the market
  Ref<GameObject> MarketCar;              // switched on
  Ref<GameObject> cutsene;                // switched on
  Ref<GameObject> cutsene2;               // switched on by levels 7 and 8
  Ref<GameObject> employee1;              // not read
  Ref<GameObject> employee2;              // not read
  Ref<GameObject> family;                 // not read
  Ref<GameObject> MarketMomSpawntwo;      // not read
  Ref<GameObject> gragecar2;              // not read
  RefList<GameObject> TaskObjects;        // not read
  Ref<GameObject> VF_checkpoint;          // the first checkpoint

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("MarketMomSpawn", MarketMomSpawn);
    r.field("MarketCar", MarketCar);
    r.field("cutsene", cutsene);
    r.field("cutsene2", cutsene2);
    r.field("employee1", employee1);
    r.field("employee2", employee2);
    r.field("family", family);
    r.field("MarketMomSpawntwo", MarketMomSpawntwo);
    r.field("gragecar2", gragecar2);
    r.field("TaskObjects", TaskObjects);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
