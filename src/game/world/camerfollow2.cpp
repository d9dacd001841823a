/*
 * Supplies only the tag to follow; the rest comes from FollowRig.
 */
#include "game/world/camerfollow2.h"

namespace od {

const char* camerfollow2::followTag() const {
  return "camerafollow2";
}

}  // namespace od
