/*
 * Sends each line to stderr, a file and an in-memory history, all kept in one static state that is
 * built on first use.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace od {

Log::State& Log::state() {
  static State s;
  return s;
}

void Log::write(std::string_view line) {
  State& s = state();
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushed per line, so lines already written survive if the process dies.
    s.file.flush();
  }
  s.history.emplace_back(line);
  if (s.history.size() > kHistory) s.history.pop_front();
}

void Log::setEcho(bool toStderr) {
  state().echo = toStderr;
}

bool Log::setFile(const std::filesystem::path& file) {
  State& s = state();
  // Opening a stream that is still open fails, so the previous file is closed first.
  if (s.file.is_open()) s.file.close();
  if (file.empty()) return true;
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

const std::deque<std::string>& Log::history() {
  return state().history;
}

bool Log::seen(std::string_view fragment) {
  for (const std::string& line : state().history)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::clearHistory() {
  state().history.clear();
}

}  // namespace od
