/*
 * Builds a material from its parts, moving the by-value name and texture into place.
 */
#include "platform/render/Material.h"

#include <utility>

namespace od {

Material::Material(std::string materialName, glm::vec4 tint, Texture texture, float glow)
    : color(tint), mainTexture(std::move(texture)), emission(glow), name(std::move(materialName)) {}

}  // namespace od
