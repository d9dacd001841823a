#pragma once
#include "platform/render/Renderer.h"

namespace od {

// A character's deformable part (body, cap). Drawn like a mesh renderer until the animation
// work gives it bones; scripts reach its material the same way.
class SkinnedMeshRenderer final : public Renderer {
  OD_COMPONENT(SkinnedMeshRenderer)
};

}  // namespace od
