/*
 * Tests the path from a list of walkthroughs to a table of results. Autoplay::plan turns list text
 * into entries by looking at file names in a folder, and Autoplay::table plays those entries with
 * the game binary and writes one row per entry plus a closing summary line. The result wording,
 * the state hash and the summary are also tested alone, without starting the binary. The folder
 * tests share a fixture that writes small JSON walkthroughs to a temporary directory. The result
 * test works through the global Log history, so it clears that history between cases.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

namespace fs = std::filesystem;

// A walkthrough folder of its own, removed after the test.
class WalkthroughFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's own name is in the path, so different tests don't see each other's files;
    // clearing first drops what an interrupted run left behind.
    dir = fs::temp_directory_path() / (std::string("od-walkthroughs-") + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The default text has no steps, which is enough for tests that only plan and go by file names.
  // Parent folders are made on the way, so a name like "yard/dig.json" works.
  void write(const std::string& name, const std::string& text = R"({"steps": []})") {
    fs::create_directories((dir / name).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // plan or a game process reads it.
    std::ofstream(dir / name) << text;
  }
  // Flattens entries to strings so that one comparison covers order, missing files and expected
  // losses: "2 (none)" has no file, "3 lose !" is expected to be lost.
  std::vector<std::string> labels(const std::vector<Autoplay::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
      out.push_back(e.label + (e.file.empty() ? " (none)" : "") + (e.expectsLoss ? " !" : ""));
    return out;
  }
  fs::path dir;
};

TEST_F(WalkthroughFolder, AListNamesLevelsRangesFoldersAndFiles) {
  write("level01.json");
  write("level03.json");
  write("level03_lose.json");
  write("level12.json");
  write("yard/dig.json");
  write("yard/crane.json");
  write("yard/notes.txt");
  write("tutorial.json");
  std::vector<Autoplay::Entry> entries;
  std::string error;
  // The range gives 1, 2 without a file, 3 and its losing variant. The blank before 12 is ignored,
  // the folder yields its .json files sorted by name, without notes.txt, and level03_lose appears
  // a second time because duplicates are kept.
  ASSERT_TRUE(Autoplay::plan("1-3, 12,yard,tutorial,level03_lose", dir, entries, error)) << error;
  EXPECT_EQ(labels(entries), (std::vector<std::string>{"1", "2 (none)", "3", "3 lose !", "12",
                                                       "crane", "dig", "tutorial", "3 lose !"}));
  // Labels don't show paths, so two are checked directly; index 5 is the first entry from the
  // folder, after four from the range and one for level 12.
  EXPECT_EQ(entries[0].file, dir / "level01.json");
  EXPECT_EQ(entries[5].file, dir / "yard" / "crane.json");
}

TEST_F(WalkthroughFolder, WhatIsNoLevelRangeOrWalkthroughIsRefusedByName) {
  // The folder has to exist, or the last case would get the message for an unknown name instead.
  fs::create_directories(dir / "empty");
  const struct {
    const char* list;
    const char* says;
  } cases[] = {
      {"", "an empty item"},
      {"1,,2", "an empty item"},
      {"0", "\"0\" is no level"},
      {"1000", "\"1000\" is no level"},
      {"5-3", "the range \"5-3\" runs backwards"},
      {"3-", "\"3-\" is no level"},
      {"1-x", "\"1-x\" is no level"},
      {"../etc", "\"../etc\" is no level"},
      {"a/b", "\"a/b\" is no level"},
      {"nothere", "no walkthrough folder or file is named \"nothere\""},
      {"empty", "holds no .json file"},
  };
  for (const auto& c : cases) {
    std::vector<Autoplay::Entry> entries;
    std::string error;
    EXPECT_FALSE(Autoplay::plan(c.list, dir, entries, error)) << c.list;
    // Only a part of the message is compared, so the text around it may change, but the offending
    // item has to be quoted whole: "3-", not just its empty end.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.list << ": " << error;
  }
}

TEST(AutoplayResult, TheFirstEndOfTheLevelInTheLogDecides) {
  // The log lines stand for what a game wrote, and `passed` and `failure` for how its steps went.
  // A failed step outranks the log: the last case has "Level Complete" and still reports step 7,
  // cut down from the full failure text. Passing steps alone are not enough either, since
  // "LevelComplete" without the blank is no end.
  const struct {
    std::vector<std::string> lines;
    bool passed;
    std::string failure;
    std::string result;
  } cases[] = {
      {{"level 1", "Level Complete Fun", "Level Complete"}, true, "", "complete"},
      {{"Game Over Fun"}, true, "", "game over"},
      // Over first: the later complete only writes its first line.
      {{"Game Over Fun", "Level Complete Fun"}, true, "", "game over"},
      {{"Level Complete Fun", "Level Complete", "Game Over Fun"}, true, "", "complete"},
      {{"LevelComplete", "level 1"}, true, "", "failed (no end)"},
      {{"Level Complete"}, false, "step 7 {\"press\":\"Go\"}: no button", "failed (step 7)"},
  };
  Log::setEcho(false);
  for (const auto& c : cases) {
    // The result is read from the log history, so an end left by the previous case would decide
    // this one.
    Log::clearHistory();
    for (const std::string& l : c.lines) Log::write(l);
    EXPECT_EQ(Autoplay::result(c.passed, c.failure), c.result);
  }
  Log::clearHistory();
  Log::setEcho(true);
}

class AutoplayHash : public EngineFixture {};

TEST_F(AutoplayHash, TheStateHashIgnoresWhatRoundingDropsAndSeesTheRest) {
  GameObject* box = make("Box");
  box->transform().setPosition({1.f, 2.f, 3.f});
  make("Lamp", box);
  const std::uint32_t h = Autoplay::stateHash(scene);
  EXPECT_EQ(Autoplay::stateHash(scene), h);
  // The hash has to absorb this small shift but notice the 0.01 one below.
  box->transform().setPosition({1.f + 1e-4f, 2.f, 3.f});
  EXPECT_EQ(Autoplay::stateHash(scene), h) << "a tenth of a millimetre is below the precision";
  box->transform().setPosition({1.01f, 2.f, 3.f});
  EXPECT_NE(Autoplay::stateHash(scene), h);
  // Moving back restores the first hash, so it depends on the present state and not on the moves
  // that led there.
  box->transform().setPosition({1.f, 2.f, 3.f});
  EXPECT_EQ(Autoplay::stateHash(scene), h);
  // Child 0 is the lamp; switching it off shows that the hash covers children and their active
  // flag, not just root positions.
  box->transform().getChild(0)->gameObject().setActive(false);
  EXPECT_NE(Autoplay::stateHash(scene), h);
  EXPECT_EQ(Autoplay::stateHash(nullptr), 0u);
}

// The table from the real binary: each walkthrough in its own process on a fresh data folder,
// judged by how the level ended and what its name expects.
TEST_F(WalkthroughFolder, TheTableHasARowPerWalkthroughAndPassesOnlyWhenEachEndedAsExpected) {
  // Left open on purpose: each file appends its last steps and the closing brackets. Two steps are
  // already here, so whatever is appended first is step 3.
  const std::string briefing =
      R"({"scene": "GamePlay", "steps": [{"frames": 2}, {"press": "Close"}, )";
  auto ending = [&](const char* method) {
    return briefing + R"({"call": "/GameManager", "component": "GameManager", "method": ")" +
           method + R"("}, {"wait": 0.1}]})";
  };
  // One file per outcome: a win, an expected loss, a failure at step 3 because the scene is still
  // GamePlay, steps that pass without an end, and a win where the name expects a loss. Level 4
  // gets no file.
  write("level01.json", ending("LevelComplete"));
  write("level01_lose.json", ending("GameOver"));
  write("level02.json", briefing + R"({"expect_scene": "MainMenu"}]})");
  write("level03.json", briefing + R"({"wait": 0.5}]})");
  write("level05_lose.json", ending("LevelComplete"));
  std::vector<Autoplay::Entry> entries;
  std::string error;
  ASSERT_TRUE(Autoplay::plan("1", dir, entries, error)) << error;

  std::ostringstream out;
  EXPECT_EQ(Autoplay::table(entries, OD_ONDUTY, {}, out), 0) << out.str();
  std::string first = out.str();
  std::ostringstream again;
  Autoplay::table(entries, OD_ONDUTY, {}, again);
  // Keeps just the last cell, the state hash, of the rows for level 1 and its losing variant.
  // Searching back from three characters before the end finds the bar that opens that cell. Wall
  // seconds differ between runs, but the hashes must not.
  auto hashes = [](const std::string& table) {
    std::string h;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("| 1", 0) == 0) h += line.substr(line.rfind("| ", line.size() - 3)) + "\n";
    return h;
  };
  EXPECT_EQ(hashes(again.str()), hashes(first));

  // plan has to replace the entries of the earlier call, or the row count below would be too high.
  ASSERT_TRUE(Autoplay::plan("1-5", dir, entries, error)) << error;
  std::ostringstream all;
  EXPECT_EQ(Autoplay::table(entries, OD_ONDUTY, {}, all), 1);
  std::vector<std::string> rows;
  std::istringstream in(all.str());
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  // Two heading lines, seven entries, a blank line and the summary make 11.
  ASSERT_EQ(rows.size(), 11u) << all.str();
  EXPECT_EQ(rows[0], "| level | result | game s | wall s | state |");
  const std::vector<std::string> starts = {
      "| 1 | complete | ", "| 1 lose | game over | ", "| 2 | failed (step 3) | ",
      "| 3 | failed (no end) | ", "| 4 | no walkthrough | - | - | - |",
      // A deliberate loss alone: the level still lacks the
      // walkthrough that finishes it.
      "| 5 | no walkthrough | - | - | - |", "| 5 lose | complete | "};
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(rows[i + 2].rfind(starts[i], 0), 0u) << rows[i + 2];
  // The game seconds of a row: two frames and a tenth of a second, at 60 frames a second.
  EXPECT_EQ(rows[2].rfind("| 1 | complete | 0.1 | ", 0), 0u) << rows[2];
  // Under the table, after a blank line, the five rows that ran added up.
  EXPECT_EQ(rows[9], "");
  EXPECT_EQ(rows[10].rfind("Campaign: 5 walkthroughs, ", 0), 0u) << rows[10];

  // Played three at once: the same rows in the same order, but for the wall seconds.
  auto withoutWall = [](const std::string& table) {
    std::string kept;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("| ", 0) == 0) {
        std::vector<std::size_t> bars;
        for (std::size_t at = line.find('|'); at != std::string::npos; at = line.find('|', at + 1))
          bars.push_back(at);
        if (bars.size() == 6) line.erase(bars[3], bars[4] - bars[3]);
      }
      // The wall seconds and the ratio follow " in ", so the count and the game seconds are still
      // compared.
      if (line.rfind("Campaign:", 0) == 0) line = line.substr(0, line.find(" in "));
      kept += line + "\n";
    }
    return kept;
  };
  std::ostringstream together;
  EXPECT_EQ(Autoplay::table(entries, OD_ONDUTY, {}, together, 3), 1);
  EXPECT_EQ(withoutWall(together.str()), withoutWall(all.str()));
}

TEST(AutoplaySummary, AddsUpTheRowsWithFiguresAndSaysHowMuchFasterThanRealTime) {
  struct Case {
    std::vector<std::string> rows;
    std::string line;
  };
  const Case cases[] = {
      {{"| 1 | complete | 60.0 | 2.00 | 0a8a2350 |", "| 2 | game over | 30.5 | 1.00 | 1e0fe442 |"},
       "Campaign: 2 walkthroughs, 90.5 game s in 3.00 wall s, 30.2 times faster than real time"},
      // Rows without figures are left out; a lone row says "walkthrough".
      {{"| 4 | no walkthrough | - | - | - |", "| 5 | crashed (signal 11) | - | - | - |",
        "| 6 | failed (step 2) | 12.0 | 0.50 | 00000000 |"},
       "Campaign: 1 walkthrough, 12.0 game s in 0.50 wall s, 24.0 times faster than real time"},
      // No wall time to divide by: no ratio.
      {{"| 7 | complete | 1.0 | 0.00 | 00000000 |"},
       "Campaign: 1 walkthrough, 1.0 game s in 0.00 wall s"},
      {{"| 4 | no walkthrough | - | - | - |", "not a row"}, ""},
  };
  // For the first case, 60.0 + 30.5 = 90.5 game seconds over 2.00 + 1.00 = 3.00 wall seconds gives
  // 30.17, shown as 30.2. A failed walkthrough still counts if its row has figures, and with no
  // such row the summary is empty.
  for (const Case& c : cases) EXPECT_EQ(Autoplay::summary(c.rows), c.line);
}

// A walkthrough of a later level unlocks it in its "store" before the first scene, then picks it
// in the level selection as a player would.
TEST_F(WalkthroughFolder, AWalkthroughsStoreUnlocksItsLevelBeforeTheLevelSelectionOpens) {
  // The stored 3 lets "Level3" be pressed, and finishing that level must raise the value to 4. The
  // scene and log waits come before the call so that it reaches the GameManager of level 3 in
  // play.
  write("level03.json", R"({
    "scene": "LevelSelection",
    "store": {"levelUnlock": 3},
    "steps": [
      {"press": "Level3"},
      {"wait_until": {"scene": "GamePlay"}, "timeout": 5},
      {"wait_until": {"log": "level 3"}, "timeout": 1},
      {"call": "/GameManager", "component": "GameManager", "method": "LevelComplete"},
      {"expect_pref": "levelUnlock", "value": 4}
    ]})");
  std::vector<Autoplay::Entry> entries;
  std::string error;
  ASSERT_TRUE(Autoplay::plan("3", dir, entries, error)) << error;
  std::ostringstream out;
  EXPECT_EQ(Autoplay::table(entries, OD_ONDUTY, {}, out), 0) << out.str();
  EXPECT_NE(out.str().find("| 3 | complete | "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace od::test
