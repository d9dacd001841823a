#pragma once
#include "game/world/FollowRig.h"

namespace od {

// The on-foot follow rig: trails the object tagged "camerafollow".
class CameraFollowed final : public FollowRig {
  OD_COMPONENT(CameraFollowed)
 protected:
  const char* followTag() const override;
};

}  // namespace od
