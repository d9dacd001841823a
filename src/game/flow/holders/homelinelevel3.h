#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class homelinelevel3 final : public LevelHolderOf<homelinelevel3> {
  OD_COMPONENT(homelinelevel3)
 public:
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> VF_checkpoint;
  Ref<GameObject> tablefile;
  Ref<GameObject> fileinhand;
  Ref<GameObject> tablefletwo;

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("VF_checkpoint", VF_checkpoint);
    r.field("tablefile", tablefile);
    r.field("fileinhand", fileinhand);
    r.field("tablefletwo", tablefletwo);
  }
};

}  // namespace od
