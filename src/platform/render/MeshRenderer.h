#pragma once
#include "platform/render/Renderer.h"

namespace od {

// A rigid object drawn as one of the primitive shapes with the scene's material.
class MeshRenderer final : public Renderer {
  OD_COMPONENT(MeshRenderer)
};

}  // namespace od
