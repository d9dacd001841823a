/*
 * Holds one live scene and replaces it by name or build index. loadScene only records a request in
 * pending_; performPendingLoad takes it later, turns an index into a name through buildList_ and
 * calls loadNow. That builds the new scene completely before setActiveScene drops the old one, so
 * a refused file leaves the running scene in place. The asset directory must be set before
 * loadBuildList or loadNow, as both build their paths from it.
 */
#include "platform/core/SceneManager.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/JsonText.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TextFile.h"

namespace od {

// Scene is only forward declared in the header, and deleting it through unique_ptr needs the full
// type included here.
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
  std::string text, why;
  if (TextFile::read(file, kMaxBuildListBytes, text, why) != TextFile::Status::Ok)
    return fail("cannot be read (" + why + ")");
  nlohmann::json doc;
  if (!JsonText::parse(text, kMaxBuildListDepth, doc, why)) return fail(why);
  if (!doc.is_object()) return fail("must be a JSON object");
  // contains has to come first: operator[] on this non-const object would insert a null for a
  // missing key.
  if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    return fail("\"scenes\" must list at least one scene name");
  std::vector<std::string> list;
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string() || s.get_ref<const std::string&>().empty())
      return fail("scene names must be strings");
    list.push_back(s.get<std::string>());
  }
  std::vector<std::pair<int, std::string>> layers;
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) return fail("\"layers\" must map numbers to names");
    for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
      const std::string& key = it.key();
      int layer = -1;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
      // from_chars may stop early, so "7a" yields 7 with text left over. Such keys become -1 and
      // fail the same range check as 5 or 32.
      if (ec != std::errc() || end != key.data() + key.size()) layer = -1;
      if (layer < 6 || layer > 31 || !it.value().is_string())
        return fail("layer \"" + key + "\": project layers are 6..31 with a name");
      layers.emplace_back(layer, it.value().get<std::string>());
    }
  }
  // Nothing changes unless the whole file is good.
  for (auto& [layer, name] : layers) Layers::setName(layer, std::move(name));
  buildList_ = std::move(list);
  return true;
}

// Gives the first match if a name is listed twice, and -1 for a scene outside the build list,
// which loadNow can still load.
int SceneManager::buildIndexOf(std::string_view sceneName) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == sceneName) return static_cast<int>(i);
  return -1;
}

// A second request before the pending one is taken overwrites it, whichever overload is used.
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
      // Set before the scene goes live, so the index is in place when activate runs.
      scene->buildIndex = buildIndexOf(name);
      setActiveScene(std::move(scene));
      return true;
    }
  }
  if (error) *error = why;
  return false;
}

// The scene must not be null, as it is dereferenced here. active_ and loadsDone_ are already
// updated when activate is called.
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
  // Cleared before loading, so a loadScene call made during the load stays pending for the next
  // round.
  pending_.reset();
  std::string name;
  if (const int* index = std::get_if<int>(&request)) {
    // The index is checked only now, against the build list as it stands at load time.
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
