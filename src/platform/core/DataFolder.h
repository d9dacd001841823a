#pragma once
#include <filesystem>

namespace od {

// Where the game keeps the player's data between runs.
class DataFolder {
 public:
  // The first that applies: `overrideDir` (e.g. from --data-dir), $XDG_DATA_HOME/onduty,
  // $HOME/.local/share/onduty, ./onduty-data. Nothing is created here.
  static std::filesystem::path resolve(const std::filesystem::path& overrideDir = {});
  static std::filesystem::path prefsFile(const std::filesystem::path& dataDir);
};

}  // namespace od
