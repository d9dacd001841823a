#pragma once
#include "game/world/TalkingCutscene.h"

namespace od {

// The talking cutscene that also takes the on-screen controls away and always completes the
// level at its end.
class cutsenetwo final : public TalkingCutscene {
  OD_COMPONENT(cutsenetwo)
 protected:
  bool hidesControls() const override { return true; }
  void finish() override;
};

}  // namespace od
