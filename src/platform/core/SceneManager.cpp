#include "platform/core/SceneManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

namespace od {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() {
  unloadActive();
}

void SceneManager::setAssetDir(std::filesystem::path dir) {
  assetDir_ = std::move(dir);
}

bool SceneManager::loadBuildList(std::string* error) {
  std::filesystem::path file = assetDir_ / "scenes" / "build.json";
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot be read");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("invalid JSON");
  if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    return fail("\"scenes\" must list at least one scene name");
  std::vector<std::string> list;
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string()) return fail("scene names must be strings");
    list.push_back(s.get<std::string>());
  }
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) return fail("\"layers\" must map numbers to names");
    for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
      int layer = -1;
      try {
        layer = std::stoi(it.key());
      } catch (...) {
      }
      if (layer < 6 || layer > 31 || !it.value().is_string())
        return fail("layer \"" + it.key() + "\": project layers are 6..31 with a name");
      Layers::setName(layer, it.value().get<std::string>());
    }
  }
  buildList_ = std::move(list);
  return true;
}

int SceneManager::buildIndexOf(std::string_view sceneName) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == sceneName) return static_cast<int>(i);
  return -1;
}

void SceneManager::loadScene(std::string_view sceneName) {
  pending_ = std::string(sceneName);
}
void SceneManager::loadScene(int buildIndex) {
  pending_ = buildIndex;
}

std::string SceneManager::activeSceneName() const {
  return active_ ? active_->name() : "";
}

bool SceneManager::loadNow(std::string_view sceneName, std::string* error) {
  std::string name(sceneName);
  std::string why;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    why = "no scene named \"" + name + "\"";
  } else {
    std::filesystem::path file = assetDir_ / "scenes" / (name + ".json");
    SceneLoader loader(ComponentRegistry::global(), assetDir_);
    if (auto scene = loader.loadFile(file, name, why)) {
      scene->buildIndex = buildIndexOf(name);
      setActiveScene(std::move(scene));
      return true;
    }
  }
  if (error) *error = why;
  return false;
}

Scene& SceneManager::setActiveScene(std::unique_ptr<Scene> scene) {
  unloadActive();
  active_ = std::move(scene);
  ++loadsDone_;
  active_->activate();
  return *active_;
}

void SceneManager::unloadActive() {
  if (!active_) return;
  // Tear down while still reachable as the active scene, then drop it.
  active_->tearDown();
  active_.reset();
}

void SceneManager::performPendingLoad() {
  if (!pending_) return;
  auto request = std::move(*pending_);
  pending_.reset();
  std::string name;
  if (const int* index = std::get_if<int>(&request)) {
    if (*index < 0 || *index >= static_cast<int>(buildList_.size())) {
      Log::write("scene load refused: no scene at build index " + std::to_string(*index));
      return;
    }
    name = buildList_[static_cast<std::size_t>(*index)];
  } else {
    name = std::get<std::string>(request);
  }
  std::string error;
  if (!loadNow(name, &error)) Log::write("scene load refused: " + error);
}

}  // namespace od
