#pragma once
#include "game/flow/holders/LevelHolder.h"

namespace od {

// Scene data that no operation reads; it publishes its instance like every holder.
class level15_script final : public LevelHolderOf<level15_script> {
  OD_COMPONENT(level15_script)
 public:
  RefList<GameObject> Level_Checkpoints;
  Ref<GameObject> gragecar;
  Ref<GameObject> mother;
  Ref<GameObject> girl;
  Ref<GameObject> boy;
  RefList<GameObject> TaskObjects;
  Ref<GameObject> VF_checkpoint;

  void reflect(Reflector& r) override {
    r.field("Level_Checkpoints", Level_Checkpoints);
    r.field("gragecar", gragecar);
    r.field("mother", mother);
    r.field("girl", girl);
    r.field("boy", boy);
    r.field("TaskObjects", TaskObjects);
    r.field("VF_checkpoint", VF_checkpoint);
  }
};

}  // namespace od
