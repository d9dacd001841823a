/*
 * Turns a list such as "1-3,yard" into walkthrough entries, plays each entry in a child process
 * and prints one table row for each. The parent's path runs from plan to table, which has play
 * start each child through spawn and read its row from a pipe. The child, once its scenario has
 * run, calls report, which judges the run from the log history, hashes the final scene and prints
 * that row. Parent and child share nothing but the row's text and the exit status, so cells, play
 * and summary have to agree on the row's form.
 */
#include "app/Autoplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"

extern char** environ;

namespace od {

namespace fs = std::filesystem;

namespace {

// Also keeps levelFile within its buffer: the longest name, level999_lose.json, has 18 characters.
constexpr int kMaxLevel = 999;
constexpr std::size_t kMaxEntries = 1000;
// The log lines the game controller writes when a level ends (the first of either kind wins).
constexpr const char* kCompleteLine = "Level Complete";
constexpr const char* kGameOverLine = "Game Over Fun";

// Strips spaces and tabs only; a blank text comes back empty, which plan refuses.
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The whole text has to be the number: "3x", " 3" and "+3" fail, and so do 0 and 1000. `out` is
// written only on success.
bool level(const std::string& text, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < 1 || v > kMaxLevel) return false;
  out = v;
  return true;
}

// A name that can only stand for a file or folder right inside the walkthrough folder.
bool plainName(const std::string& s) {
  // Without dots and slashes a name cannot climb out of the folder. The unsigned char matters
  // because isalnum is undefined for negative values.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// Pads to two digits: 7 gives level07.json, 120 gives level120.json.
std::string levelFile(int n, const char* suffix) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d%s.json", n, suffix);
  return name;
}

bool regularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Only floats are scaled: 1.2344 becomes the integer 1234, while a value stored as an integer
// stays as it is. Arrays and objects are copied and rounded element by element.
SceneDumper::Json rounded(const SceneDumper::Json& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // llround has no defined result for these, so they become strings and still count in the hash.
    if (!std::isfinite(d)) return std::isnan(d) ? "nan" : (d > 0 ? "inf" : "-inf");
    return static_cast<std::int64_t>(std::llround(d / Autoplay::kHashPrecision));
  }
  if (v.is_array() || v.is_object()) {
    SceneDumper::Json out = v;
    for (auto it = out.begin(); it != out.end(); ++it) *it = rounded(*it);
    return out;
  }
  return v;
}

std::string cells(const std::string& label, const std::string& result, const std::string& game,
                  const std::string& wall, const std::string& hash) {
  return "| " + label + " | " + result + " | " + game + " | " + wall + " | " + hash + " |";
}

std::string fixed(double v, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Runs `argv` with its standard output into a pipe, which is read whole into `output`. The exit
// status, or 128 + the signal that ended it, or -1 when it could not be started.
int spawn(const std::vector<std::string>& args, std::string& output) {
  int pipeEnds[2];
  // Close-on-exec, so a child started meanwhile from another thread does not hold this pipe
  // open (the reader would wait for that child too); the dup onto stdout is not.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  // The child carries these out in the order they are added, so the write end has to be copied
  // onto stdout before it is closed.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the call; the null pointer added below ends
  // the list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its own copy of the write end, or the read below would never see the
  // end of the output and would hang.
  close(pipeEnds[1]);
  if (started != 0) {
    close(pipeEnds[0]);
    return -1;
  }
  char buffer[4096];
  // Reads to the end before waiting: a child that filled the pipe would block on its write and
  // never exit if the wait came first.
  for (;;) {
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 11 gives 139, which play turns back into the signal number.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// The "_lose" ending comes off first, so level03_lose.json is read as level03 and gets the label
// "3 lose".
Autoplay::Entry Autoplay::entryFor(const fs::path& file) {
  Entry e;
  e.file = file;
  std::string stem = file.stem().string();
  const std::string lose = "_lose";
  if (stem.size() > lose.size() &&
      stem.compare(stem.size() - lose.size(), lose.size(), lose) == 0) {
    e.expectsLoss = true;
    stem.resize(stem.size() - lose.size());
  }
  int n = 0;
  // A stem such as "levelup" has no number after the prefix and keeps its own name as the label.
  if (stem.size() > 5 && stem.rfind("level", 0) == 0 && level(stem.substr(5), n))
    e.label = std::to_string(n);
  else
    e.label = stem;
  if (e.expectsLoss) e.label += " lose";
  return e;
}

bool Autoplay::plan(const std::string& list, const fs::path& dir, std::vector<Entry>& out,
                    std::string& error) {
  // Collected apart from `out`, which stays untouched when an item is refused.
  std::vector<Entry> entries;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    const std::string item =
        trim(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    // Catches an empty list, "1,,3" and a trailing comma alike.
    if (item.empty()) return error = "an empty item in \"" + list + "\"", false;
    // The search starts at the second character, so a leading dash does not make a range. "3-7"
    // gives 3 and 7; "yard-2" has a dash too, but "yard" is no level and the item goes on to be
    // tried as a name.
    const std::size_t dash = item.find('-', 1);
    int first = 0, last = 0;
    if (level(item, first)) {
      last = first;
    } else if (dash != std::string::npos && level(item.substr(0, dash), first) &&
               level(item.substr(dash + 1), last)) {
      if (last < first) return error = "the range \"" + item + "\" runs backwards", false;
    } else if (plainName(item) && !std::isdigit(static_cast<unsigned char>(item.front()))) {
      std::error_code ec;
      const fs::path folder = dir / item;
      // A folder comes before a file of the same name.
      if (fs::is_directory(folder, ec)) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& f : fs::directory_iterator(folder, ec))
          if (f.path().extension() == ".json" && regularFile(f.path())) files.push_back(f.path());
        if (files.empty())
          return error = "the walkthrough folder " + folder.string() + " holds no .json file",
                 false;
        // Directory iteration has no set order; sorting keeps the rows in the same order from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) entries.push_back(entryFor(f));
      } else if (regularFile(dir / (item + ".json"))) {
        entries.push_back(entryFor(dir / (item + ".json")));
      } else {
        return error = "no walkthrough folder or file is named \"" + item + "\" in " + dir.string(),
               false;
      }
      // A name has already added its entries; with zeros the level loop below does not run.
      first = last = 0;
    } else {
      // Names that start with a digit land here as well, so a mistyped "3x" is reported as a bad
      // item and not as a file that was not found.
      return error = "\"" + item +
                     "\" is no level (1 to 999), range of levels (3-7) or name of walkthroughs",
             false;
    }
    for (int n = first; n >= 1 && n <= last; ++n) {
      const fs::path won = dir / levelFile(n, ""), lost = dir / levelFile(n, "_lose");
      // A level without a winning walkthrough still gets an entry, with an empty file, so the gap
      // shows in the table and makes the run's exit status 1.
      if (regularFile(won))
        entries.push_back(entryFor(won));
      else
        entries.push_back(Entry{std::to_string(n), {}, false});
      if (regularFile(lost)) entries.push_back(entryFor(lost));
      // A level can add two entries, so a long range is cut short here and refused just below.
      if (entries.size() > kMaxEntries) break;
    }
    if (entries.size() > kMaxEntries)
      return error = "more than " + std::to_string(kMaxEntries) + " walkthroughs listed", false;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  out = std::move(entries);
  return true;
}

std::string Autoplay::result(bool passed, const std::string& failure) {
  if (!passed) {
    // Scenario::run names the step first: "step 7 {...}: why".
    unsigned long step = 0;
    // strtoul stops at the first character that is no digit: "step 7 {...}" gives 7. Without a
    // number the step stays 0 and the text is plain "failed".
    if (failure.rfind("step ", 0) == 0) step = std::strtoul(failure.c_str() + 5, nullptr, 10);
    return step > 0 ? "failed (step " + std::to_string(step) + ")" : "failed";
  }
  const auto& lines = Log::history();
  // The log line has to match in full. Completion is looked for first, so a history with both
  // lines counts as complete.
  if (std::find(lines.begin(), lines.end(), kCompleteLine) != lines.end()) return "complete";
  if (std::find(lines.begin(), lines.end(), kGameOverLine) != lines.end()) return "game over";
  return "failed (no end)";
}

std::uint32_t Autoplay::stateHash(const Scene* scene) {
  if (!scene) return 0;
  const std::string text = rounded(SceneDumper::dump(*scene)).dump();
  std::uint32_t h = 2166136261u;
  // Xor before multiply is the FNV-1a order; the unsigned product wraps at 32 bits, as the hash
  // needs.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

int Autoplay::report(const Entry& entry, Scenario& scenario, bool passed,
                     const std::string& failure, double wallSeconds, std::ostream& out,
                     std::ostream& err) {
  const std::string how = result(passed, failure);
  // A failed run's text equals neither word, so it is not ok even where a loss is expected.
  const bool ok = how == (entry.expectsLoss ? "game over" : "complete");
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", stateHash(scenario.engine().scenes().activeScene()));
  // Game time comes from the frames, not a clock: 1200 frames of 1/60 s are 20.0 s.
  const double game = static_cast<double>(scenario.framesRun()) * scenario.frameTime();
  // The row has to be the only output on stdout, since play rejects anything but a single line;
  // reasons go to `err`.
  out << cells(entry.label, how, fixed(game, 1), fixed(wallSeconds, 2), hash) << std::endl;
  if (!passed)
    err << "level " << entry.label << ": " << failure << "\n";
  else if (!ok)
    err << "level " << entry.label << ": ended " << how << ", expected "
        << (entry.expectsLoss ? "game over" : "complete") << "\n";
  return ok ? 0 : 1;
}

std::string Autoplay::summary(const std::vector<std::string>& rows) {
  int played = 0;
  double game = 0, wall = 0;
  for (const std::string& row : rows) {
    // "| label | result | game | wall | hash |": the figures are the third and fourth cells.
    std::vector<std::string> cell;
    // Cuts the text between neighbouring bars: the six bars of a full row give five cells.
    std::size_t at = row.find('|');
    while (at != std::string::npos) {
      const std::size_t next = row.find('|', at + 1);
      if (next == std::string::npos) break;
      cell.push_back(row.substr(at + 1, next - at - 1));
      at = next;
    }
    if (cell.size() != 5) continue;
    char* end = nullptr;
    const double g = std::strtod(cell[2].c_str(), &end);
    // A "-" cell converts nothing and leaves `end` at the start, which drops the row. A failed run
    // that has figures is still counted.
    if (end == cell[2].c_str()) continue;
    const double w = std::strtod(cell[3].c_str(), &end);
    if (end == cell[3].c_str()) continue;
    ++played;
    game += g;
    wall += w;
  }
  if (played == 0) return {};
  std::string line = "Campaign: " + std::to_string(played) + " walkthrough" +
                     (played == 1 ? "" : "s") + ", " + fixed(game, 1) + " game s in " +
                     fixed(wall, 2) + " wall s";
  if (wall > 0) line += ", " + fixed(game / wall, 1) + " times faster than real time";
  return line;
}

namespace {

// One walkthrough in its child process on a fresh data folder: its row of the table (or a row
// saying why there is none) and whether it ended as expected.
struct Played {
  std::string row;
  bool ok = false;
};

Played play(const Autoplay::Entry& e, const fs::path& self,
            const std::vector<std::string>& passOn) {
  Played p;
  if (e.file.empty()) {
    p.row = cells(e.label, "no walkthrough", "-", "-", "-");
    return p;
  }
  std::error_code ec;
  // mkdtemp replaces the six X's in place, so it gets a writable, terminated copy of this text.
  std::string base = (fs::temp_directory_path(ec) / "onduty-autoplay-XXXXXX").string();
  std::vector<char> pattern(base.begin(), base.end());
  pattern.push_back('\0');
  if (!mkdtemp(pattern.data())) {
    p.row = cells(e.label, "failed (no data folder)", "-", "-", "-");
    return p;
  }
  const fs::path data(pattern.data());
  std::vector<std::string> args = {self.string(),   "--headless", "--walkthrough",
                                   e.file.string(), "--data-dir", data.string()};
  args.insert(args.end(), passOn.begin(), passOn.end());
  std::string row;
  const int status = spawn(args, row);
  // The folder has to last until spawn returns, because the child keeps its saved files there.
  fs::remove_all(data, ec);
  while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
  if (row.rfind("| ", 0) == 0 && row.find('\n') == std::string::npos) {
    p.row = row;
  } else {
    std::string how = status < 0     ? "failed (could not start)"
                      : status > 128 ? "crashed (signal " + std::to_string(status - 128) + ")"
                                     : "failed (exit " + std::to_string(status) + ")";
    p.row = cells(e.label, how, "-", "-", "-");
  }
  // Taken from the exit status, not the row: a child that ended the wrong way prints a proper row
  // but exits with 1.
  p.ok = status == 0;
  return p;
}

}  // namespace

int Autoplay::table(const std::vector<Entry>& entries, const fs::path& self,
                    const std::vector<std::string>& passOn, std::ostream& out, int jobs) {
  out << "| level | result | game s | wall s | state |\n|---|---|---|---|---|" << std::endl;
  std::vector<Played> played(entries.size());
  // done[i] says that played[i] is filled; workers set both under the mutex.
  std::vector<char> done(entries.size(), 0);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic counter hands each index to one worker; a worker stops once its index is past the
    // end.
    for (std::size_t i = next++; i < entries.size(); i = next++) {
      // Played before the lock is taken, so that children can run side by side.
      Played p = play(entries[i], self, passOn);
      std::lock_guard lock(mutex);
      played[i] = std::move(p);
      done[i] = 1;
      finished.notify_all();
    }
  };
  std::vector<std::thread> workers;
  // Jobs below 1 count as 1, and 8 jobs for 3 entries start 3 threads.
  const std::size_t helpers =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), entries.size());
  // With one job the rows are played here, one after another; else by that many threads.
  if (helpers > 1)
    for (std::size_t t = 0; t < helpers; ++t) workers.emplace_back(worker);

  int rc = 0;
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (helpers <= 1) {
      played[i] = play(entries[i], self, passOn);
    } else {
      std::unique_lock lock(mutex);
      // The condition covers a row that was done before the wait began, and wake-ups meant for
      // other rows.
      finished.wait(lock, [&] { return done[i] != 0; });
    }
    // Can be read without the lock: played[i] is written once, before done[i] is set, and the
    // vector does not grow.
    const Played& p = played[i];
    out << p.row << std::endl;
    rows.push_back(p.row);  // the summary leaves out those without figures
    if (!p.ok) rc = 1;
  }
  // The workers use this function's locals by reference, so they have to end before it returns.
  for (std::thread& t : workers) t.join();
  const std::string total = summary(rows);
  if (!total.empty()) out << "\n" << total << std::endl;
  return rc;
}

}  // namespace od
