#include "platform/core/DataFolder.h"

#include <cstdlib>

namespace od {

namespace fs = std::filesystem;

namespace {

// Empty counts as unset, as the XDG rules say.
const char* Var(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

fs::path DataFolder::resolve(const fs::path& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // A relative XDG_DATA_HOME is invalid by the XDG rules: it would move with the working folder.
  if (const char* xdg = Var("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "onduty";
  if (const char* home = Var("HOME")) return fs::path(home) / ".local" / "share" / "onduty";
  return fs::path(".") / "onduty-data";
}

fs::path DataFolder::prefsFile(const fs::path& dataDir) {
  return dataDir / "prefs.json";
}

}  // namespace od
