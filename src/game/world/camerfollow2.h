#pragma once
#include "game/world/FollowRig.h"

namespace od {

// The second follow rig, for scenes with two views: trails the object tagged "camerafollow2".
class camerfollow2 final : public FollowRig {
  OD_COMPONENT(camerfollow2)
 protected:
  const char* followTag() const override;
};

}  // namespace od
