#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"

namespace od {

// How a surface is drawn: a tint, a main texture and how much it shines by itself. Renderers hold
// one per scene setting and hand out their own copy on request, so a per-object change never leaks
// to other objects.
class Material {
 public:
  Material() = default;
  Material(std::string materialName, glm::vec4 tint, Texture texture, float glow = 0.f);

  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA 0..1
  Texture mainTexture;                  // empty: untextured
  // 0: lit by the scene; 1: shows its colour as it is in sun and shade, indoors and out (the
  // signal colour of gameplay objects); between, a mix of the two.
  float emission = 0.f;
  std::string name;

  bool operator==(const Material&) const = default;
};

}  // namespace od
