#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace od {

class Scene;
class ComponentRegistry;

// Builds a Scene from a scene file (the format is described in assets/README.md). The scene is
// returned built but not live; any fault refuses the whole file with one message naming the
// file, the object path and the field.
class SceneLoader {
 public:
  // Prefabs are read from assetDir/prefabs; asset references are checked against assetDir.
  SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir);

  std::unique_ptr<Scene> loadFile(const std::filesystem::path& file, const std::string& sceneName,
                                  std::string& error) const;
  std::unique_ptr<Scene> loadJson(const nlohmann::json& doc, const std::string& sceneName,
                                  const std::string& fileLabel, std::string& error) const;

 private:
  const ComponentRegistry& registry_;
  std::filesystem::path assetDir_;
};

}  // namespace od
