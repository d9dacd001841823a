/*
 * Declares a level's scene references and passes each one to the reflector under a string key
 * equal to its member name. A new reference needs both a member and a matching field call in
 * reflect, or the reflector is never given it.
 */
#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class homeline10 final : public LevelHolderOf<homeline10> {
  OD_COMPONENT(homeline10)
 public:
  Ref<GameObject> GarageCar;
  Ref<GameObject> MarketCar;
  Ref<GameObject> MarketMomSpawn;
  Ref<GameObject> motherone;
  Ref<GameObject> mothertwo;
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> VF_checkpoint;
  RefList<GameObject> TaskObjects;

  void reflect(Reflector& r) override {
    r.field("GarageCar", GarageCar);
    r.field("MarketCar", MarketCar);
    r.field("MarketMomSpawn", MarketMomSpawn);
    r.field("motherone", motherone);
    r.field("mothertwo", mothertwo);
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("TaskObjects", TaskObjects);
  }
};

}  // namespace od
