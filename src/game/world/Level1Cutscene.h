#pragma once
#include "game/world/TalkingCutscene.h"

namespace od {

// The talking cutscene of levels 3 and 17: at its end it shows the officer on foot again in
// level 3 and completes level 17; in any other level it only switches itself off.
class Level1Cutscene final : public TalkingCutscene {
  OD_COMPONENT(Level1Cutscene)
 protected:
  bool hidesControls() const override { return false; }
  void finish() override;
};

}  // namespace od
