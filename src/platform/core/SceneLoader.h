#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace od {

class Scene;
class ComponentRegistry;

// Builds a Scene from a scene file (the format is described in assets/README.md). The scene is
// returned built but not live; any fault refuses the whole file with one message naming the
// file, the object path and the field. Nothing here throws, whatever the files hold.
class SceneLoader {
 public:
  // What one load may build: a file or a fan-out of prefabs beyond these is refused.
  struct Limits {
    int maxObjects = 100000;  // objects in one scene, prefab contents included
    int maxDepth = 100;       // levels of the object hierarchy, prefab contents included
  };
  static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;  // a scene or prefab file
  static constexpr int kMaxJsonDepth = 256;  // nesting of arrays and objects in one file

  // Component types that only work below an object carrying `container` (UI elements below a
  // Canvas). A loaded object that breaks a rule is reported in one log line naming it; the
  // scene still loads.
  struct PlacementRule {
    std::string container;
    std::vector<std::string> types;
  };
  static void addPlacementRule(PlacementRule rule);

  // Prefabs are read from assetDir/prefabs; asset references are checked against assetDir.
  SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir);

  void setLimits(const Limits& limits) { limits_ = limits; }

  std::unique_ptr<Scene> loadFile(const std::filesystem::path& file, const std::string& sceneName,
                                  std::string& error) const;
  std::unique_ptr<Scene> loadJson(const nlohmann::json& doc, const std::string& sceneName,
                                  const std::string& fileLabel, std::string& error) const;

 private:
  const ComponentRegistry& registry_;
  std::filesystem::path assetDir_;
  Limits limits_;
};

}  // namespace od
