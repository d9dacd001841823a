#pragma once
#include "platform/core/Component.h"

namespace od {

// A button's way to start the running scene afresh (a test ground's "reset"): the clock runs
// again at scale 1 and the active scene loads anew at the end of the frame.
class SceneReload final : public Component {
  OD_COMPONENT(SceneReload)
 public:
  void Reload();

  void reflect(Reflector& r) override { r.method("Reload", this, &SceneReload::Reload); }
};

}  // namespace od
