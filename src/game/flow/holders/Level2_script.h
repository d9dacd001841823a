/*
 * Declares a holder whose references are bound by key in reflect, while its base class publishes
 * the instance and serves the two checkpoint fields through virtual accessors.
 */
#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class Level2_script final : public LevelHolderOf<Level2_script> {
  OD_COMPONENT(Level2_script)
 public:
  Ref<GameObject> GarageCar;
  Ref<GameObject> MarketCar;
  Ref<GameObject> MarketMomSpawn;
  Ref<GameObject> DummyFood1;
  Ref<GameObject> DummyFood2;
  Ref<GameObject> DummyCart;
  Ref<GameObject> PlayerCart;
  Ref<GameObject> motherone;
  Ref<GameObject> mothertwo;
  // LevelHolderOf reads this and VF_checkpoint by exactly these names through a cast to the
  // derived class, so renaming either breaks the build.
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> VF_checkpoint;
  RefList<GameObject> TaskObjects;

  // The keys are plain strings, independent of the member names.
  void reflect(Reflector& r) override {
    r.field("GarageCar", GarageCar);
    r.field("MarketCar", MarketCar);
    r.field("MarketMomSpawn", MarketMomSpawn);
    r.field("DummyFood1", DummyFood1);
    r.field("DummyFood2", DummyFood2);
    r.field("DummyCart", DummyCart);
    r.field("PlayerCart", PlayerCart);
    r.field("motherone", motherone);
    r.field("mothertwo", mothertwo);
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("TaskObjects", TaskObjects);
  }
};

}  // namespace od
