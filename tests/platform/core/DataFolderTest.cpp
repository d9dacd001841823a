/*
 * Checks how the data folder is chosen from an override, two environment variables and a fallback,
 * and where the preferences file lies inside it. Each table row sets XDG_DATA_HOME and HOME
 * through scoped guards, resolves the folder and compares paths. The guards put the environment
 * back at the end of each row, so no row sees the values of the one before.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace od {
namespace {

namespace fs = std::filesystem;

// Sets or unsets one environment variable for the test's lifetime, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before Apply runs, because setenv may invalidate the text getenv points to. An old_
    // left empty records that the variable was unset, so the destructor unsets it instead of
    // setting it to "".
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Not copied: the name must outlive the guard, as the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolveTakesTheFirstPlaceThatApplies) {
  const std::nullopt_t unset = std::nullopt;
  struct Case {
    const char* name;
    fs::path overrideDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins over everything", "/srv/run1", "/xdg", "/home/p", "/srv/run1"},
      {"relative override kept as given", "data", "/xdg", "/home/p", "data"},
      {"XDG before HOME", {}, "/xdg", "/home/p", "/xdg/onduty"},
      {"empty XDG counts as unset", {}, "", "/home/p", "/home/p/.local/share/onduty"},
      {"relative XDG is invalid", {}, "rel/xdg", "/home/p", "/home/p/.local/share/onduty"},
      {"HOME when no XDG", {}, unset, "/home/p", "/home/p/.local/share/onduty"},
      {"working folder when neither", {}, unset, unset, "./onduty-data"},
      {"empty HOME counts as unset", {}, unset, "", "./onduty-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::resolve(c.overrideDir), c.expected);
  }
}

TEST(DataFolderTest, PrefsFileSitsInTheDataFolder) {
  EXPECT_EQ(DataFolder::prefsFile("/xdg/onduty"), fs::path("/xdg/onduty/prefs.json"));
}

}  // namespace
}  // namespace od
