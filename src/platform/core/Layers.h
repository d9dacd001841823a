#pragma once
#include <array>
#include <string>
#include <string_view>

namespace od {

// The 32 object layers and their names. The engine names 0..5; a project names the rest in its
// build list.
class Layers {
 public:
  static int nameToLayer(std::string_view name);  // -1 when unnamed
  static const std::string& layerToName(int layer);
  static void setName(int layer, std::string name);
  static int getMask(std::initializer_list<std::string_view> names);
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kDefaultRaycastMask = ~(1 << kIgnoreRaycast);

 private:
  static std::array<std::string, 32>& names();
};

}  // namespace od
