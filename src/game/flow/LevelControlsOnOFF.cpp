/*
 * Applies the level's control and camera choices once at start, each camera set-up behind its own
 * flag, so both can be on together.
 */
#include "game/flow/LevelControlsOnOFF.h"

#include <string>

#include "game/world/FollowCamera.h"
#include "platform/core/Log.h"

namespace od {

void LevelControlsOnOFF::start() {
  Log::write("Total COntrols Used" + std::to_string(MyControls.size()));
  for (const Ref<GameObject>& control : MyControls)
    if (control) control->setActive(true);
  if (UseCamera && FolloCam) {
    FolloCam->setActive(true);
    // A camera object without a FollowCamera is still shown, but gets no target.
    if (auto* camera = FolloCam->getComponent<FollowCamera>()) {
      camera->target = Vehicle.get();
      camera->distance = Distance;
    }
  }
  if (useFreeLook) {
    if (FreeLookCam) FreeLookCam->setActive(true);
    if (Crane) Crane->setActive(true);
  }
}

}  // namespace od
