#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class homelinelevel5 final : public LevelHolderOf<homelinelevel5> {
  OD_COMPONENT(homelinelevel5)
 public:
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> VF_checkpoint;
  Ref<GameObject> soldierstand;
  Ref<GameObject> car1;
  Ref<GameObject> car2;
  Ref<GameObject> barrier;

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("soldierstand", soldierstand);
    r.field("car1", car1);
    r.field("car2", car2);
    r.field("barrier", barrier);
  }
};

}  // namespace od
