#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace od {

// The engine's log: plain lines without levels. Lines go to stderr (unless muted), to an
// optional file, and into a bounded history that scenarios and tests read back.
class Log {
 public:
  static void write(std::string_view line);

  static void setEcho(bool toStderr);
  // Appends every following line to this file; an empty path closes it.
  static bool setFile(const std::filesystem::path& file);

  // The most recent lines (at most kHistory), oldest first.
  static const std::deque<std::string>& history();
  static bool seen(std::string_view fragment);  // some line of the history contains it
  static void clearHistory();

  static constexpr std::size_t kHistory = 20000;

 private:
  struct State {
    bool echo = true;
    std::ofstream file;
    std::deque<std::string> history;
  };
  static State& state();
};

}  // namespace od
