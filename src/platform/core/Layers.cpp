/*
 * Maps layer numbers to names and back through one static table of 32 strings, which setName
 * changes and the lookups read.
 */
#include "platform/core/Layers.h"

namespace od {

std::array<std::string, 32>& Layers::names() {
  static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast",
                                          "",        "Water",         "UI"};
  return n;
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= 32) return none;
  return names()[static_cast<std::size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::getMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  // Unknown names add no bit: with the initial table, "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : layerNames)
    if (int l = nameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace od
