#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace od {

class Scene;

// Scenes by name or build index. A load requested during a frame happens at its end and
// replaces the whole scene; a scene file that fails to load is refused with one log line and
// the running scene stays.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void setAssetDir(std::filesystem::path dir);
  const std::filesystem::path& assetDir() const { return assetDir_; }
  // Reads scenes/build.json: the scene names in build order (first is launched) and layer names.
  // A file that cannot be used changes nothing and is described in `error`.
  bool loadBuildList(std::string* error = nullptr);
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view sceneName) const;

  void loadScene(std::string_view sceneName);
  void loadScene(int buildIndex);
  bool loadPending() const { return pending_.has_value(); }

  Scene* activeScene() const { return active_.get(); }
  std::string activeSceneName() const;
  int loadsDone() const { return loadsDone_; }

  // Loads at once (start-up, tools). False with `error` set when the file is refused.
  bool loadNow(std::string_view sceneName, std::string* error = nullptr);
  // Installs a scene built in code (tests, tools) and makes it live.
  Scene& setActiveScene(std::unique_ptr<Scene> scene);
  void unloadActive();
  // Engine side, at the end of every frame.
  void performPendingLoad();

 private:
  static constexpr std::size_t kMaxBuildListBytes = std::size_t{1} << 20;
  static constexpr int kMaxBuildListDepth = 16;

  std::filesystem::path assetDir_;
  std::vector<std::string> buildList_;
  std::unique_ptr<Scene> active_;
  std::optional<std::variant<std::string, int>> pending_;
  int loadsDone_ = 0;
};

}  // namespace od
