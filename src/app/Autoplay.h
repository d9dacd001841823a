#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace od {

class Scene;
class Scenario;

// `onduty --autoplay 1-3,5,yard`: plays each listed level's walkthrough (a scenario in
// tests/walkthroughs that plays the level through its real controls) and prints a Markdown
// table, one row per walkthrough:
//
//   | level | result | game s | wall s | state |
//   | 1 | complete | 41.2 | 0.05 | 9f2c4a1b |
//
// Level N runs levelNN.json, and levelNN_lose.json (a deliberate loss, expecting "game over")
// when there is one; a name runs every walkthrough of the folder of that name in name order, or
// the one file of that name. Each walkthrough runs in a process of its own (`onduty --headless
// --walkthrough FILE`) on a fresh data folder, so no level sees what another left behind. The
// state is a hash of the final scene's dump (see stateHash), the same for two runs of one build.
class Autoplay {
 public:
  struct Entry {
    std::string label;           // the row's first cell: "3", "3 lose", "dig_and_dump"
    std::filesystem::path file;  // empty: the level has no walkthrough
    bool expectsLoss = false;    // levelNN_lose.json: the level should end in game over
  };

  // The device clock of every walkthrough (2024-06-03 08:00 UTC, a Monday morning), so that
  // what shows the time looks the same in every run.
  static constexpr std::time_t kClock = 1717401600;
  // Every number of the dump is rounded to this much before the hash (millimetres, thousandths
  // of a degree), so a run does not hang on the last bits of a float.
  static constexpr double kHashPrecision = 0.001;

  // The entries of a list: whole numbers and ranges of levels, and names of walkthrough
  // folders or files in `dir` ("1-3,5,7-20", "yard", "level03_lose"). False with `error` set on
  // an item that is none of these.
  static bool plan(const std::string& list, const std::filesystem::path& dir,
                   std::vector<Entry>& out, std::string& error);
  // How a walkthrough file is labelled and judged: "level03_lose.json" is "3 lose", expecting
  // game over; another name labels the row with itself.
  static Entry entryFor(const std::filesystem::path& file);

  // Runs each entry with `self` (the onduty binary) in a child process of its own, passing
  // `passOn` (the asset folder, log file, frame time), and writes the table to `out`. 0 when
  // every walkthrough reached its result, else 1. With `jobs` above 1 that many children play
  // at once; the rows still come in the entries' order, each as soon as it and those before it
  // are done. The rows are the same but for their wall seconds, which then include the others'
  // company on the machine.
  static int table(const std::vector<Entry>& entries, const std::filesystem::path& self,
                   const std::vector<std::string>& passOn, std::ostream& out, int jobs = 1);

  // The line under the table: the walkthroughs' game and wall seconds added up and how many
  // times faster than real time the game played them, from the table's rows ("| 3 | complete |
  // 41.2 | 0.05 | 9f2c4a1b |"); rows without figures (no walkthrough, a crash) are left out.
  // Empty when no row has figures.
  static std::string summary(const std::vector<std::string>& rows);

  // In the child, after its scenario ran (`passed`, or `failure` as Scenario::run gave it):
  // writes the entry's row to `out` and the reason of a failure to `err`. The exit status: 0
  // when the walkthrough reached the result it expects.
  static int report(const Entry& entry, Scenario& scenario, bool passed, const std::string& failure,
                    double wallSeconds, std::ostream& out, std::ostream& err);
  // How the run ended, from the log: "complete", "game over", "failed (step N)" or
  // "failed (no end)" when every step passed but the level did not end.
  static std::string result(bool passed, const std::string& failure);
  // FNV-1a of the scene's dump with every number rounded to kHashPrecision; 0 without a scene.
  static std::uint32_t stateHash(const Scene* scene);
};

}  // namespace od
