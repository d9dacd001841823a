#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class homeline8 final : public LevelHolderOf<homeline8> {
  OD_COMPONENT(homeline8)
 public:
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> gragecar;
  Ref<GameObject> MarketMomSpawn;
  Ref<GameObject> MarketCar;
  Ref<GameObject> bro1;
  Ref<GameObject> bro2;
  Ref<GameObject> VF_checkpoint;

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("MarketMomSpawn", MarketMomSpawn);
    r.field("MarketCar", MarketCar);
    r.field("bro1", bro1);
    r.field("bro2", bro2);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
