/*
 * Names the tag whose object the inherited rig follows.
 */
#include "game/world/CameraFollowed.h"

namespace od {

const char* CameraFollowed::followTag() const {
  return "camerafollow";
}

}  // namespace od
