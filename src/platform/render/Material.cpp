#include "platform/render/Material.h"

#include <utility>

namespace od {

Material::Material(std::string materialName, glm::vec4 tint, Texture texture)
    : color(tint), mainTexture(std::move(texture)), name(std::move(materialName)) {}

}  // namespace od
