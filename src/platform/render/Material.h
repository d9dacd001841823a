#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"

namespace od {

// How a surface is drawn: a tint and a main texture. Renderers hold one per scene setting and
// hand out their own copy on request, so a per-object change never leaks to other objects.
class Material {
 public:
  Material() = default;
  Material(std::string materialName, glm::vec4 tint, Texture texture);

  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA 0..1
  Texture mainTexture;                  // empty: untextured
  std::string name;

  bool operator==(const Material&) const = default;
};

}  // namespace od
