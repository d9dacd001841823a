#include "platform/core/KeyValueStore.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace od {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Every test gets its own empty folder and a quiet, empty log.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("od-kvs-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
    Log::setEcho(false);
    Log::clearHistory();
  }
  void TearDown() override {
    fs::remove_all(dir);
    Log::setEcho(true);
  }

  // Files in the folder other than the store itself.
  std::vector<std::string> strays() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != file) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir;
  fs::path file;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenOnlyAfterFlush) {
  {
    KeyValueStore store(file);
    store.setInt("level", 7);
    store.setInt("level", 8);  // overwrite, not a second entry
    store.setInt("max", INT_MAX);
    store.setInt("min", INT_MIN);
    store.setInt("alpha", -3);
    EXPECT_FALSE(fs::exists(file)) << "SetInt must not write";
    ASSERT_TRUE(store.flush());
    store.setInt("unsaved", 1);
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.file(), file);
  EXPECT_EQ(store.getInt("level"), 8);
  EXPECT_EQ(store.getInt("max"), INT_MAX);
  EXPECT_EQ(store.getInt("min"), INT_MIN);
  EXPECT_EQ(store.getInt("alpha"), -3);
  EXPECT_FALSE(store.hasKey("unsaved"));
  EXPECT_EQ(store.getInt("unsaved", 42), 42);
  EXPECT_TRUE(Log::history().empty());
  EXPECT_TRUE(strays().empty()) << "no temporary file left behind";

  // One key a line, sorted, so a person can read and diff it.
  std::string text = ReadText(file);
  EXPECT_LT(text.find("\"alpha\""), text.find("\"level\""));
  EXPECT_LT(text.find("\"level\""), text.find("\"max\""));
  EXPECT_LT(text.find("\"max\""), text.find("\"min\""));
  EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 5);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFileOnFlush) {
  KeyValueStore store(file);
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.setInt("c", 3);
  ASSERT_TRUE(store.flush());

  store.deleteKey("b");
  store.deleteKey("never-there");
  ASSERT_TRUE(store.flush());
  {
    KeyValueStore reopened(file);
    EXPECT_TRUE(reopened.hasKey("a"));
    EXPECT_FALSE(reopened.hasKey("b"));
  }

  store.deleteAll();
  EXPECT_FALSE(store.hasKey("a"));
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(nlohmann::json::parse(ReadText(file)), nlohmann::json::object());
  KeyValueStore reopened(file);
  EXPECT_FALSE(reopened.hasKey("a"));
  EXPECT_FALSE(reopened.hasKey("c"));
}

TEST_F(KeyValueStoreTest, LeftoverHalfWrittenTempFileIsIgnoredAndRemoved) {
  {
    KeyValueStore store(file);
    store.setInt("level", 3);
    ASSERT_TRUE(store.flush());
  }
  // What a flush that died mid-write leaves behind.
  WriteText(dir / "prefs.json.tmp", "{\n  \"level\": 9,\n  \"sc");

  KeyValueStore store(file);
  EXPECT_EQ(store.getInt("level"), 3);
  EXPECT_TRUE(Log::history().empty());
  EXPECT_TRUE(strays().empty());
}

TEST_F(KeyValueStoreTest, CrashJustBeforeTheReplaceLeavesThePreviousState) {
  KeyValueStore store(file);
  store.setInt("level", 3);
  ASSERT_TRUE(store.flush());

  // Freeze the folder at the riskiest moment of the next flush, as a crash there would.
  fs::path crashed = dir / "crashed";
  int hookRuns = 0;
  store.setReplaceHookForTests([&](const fs::path& temp) {
    ++hookRuns;
    EXPECT_EQ(temp.parent_path(), dir) << "the rename must stay inside one folder";
    EXPECT_EQ(nlohmann::json::parse(ReadText(temp)).value("level", 0), 4)
        << "the new contents are complete before the swap";
    fs::create_directories(crashed);
    fs::copy_file(file, crashed / "prefs.json");
    fs::copy_file(temp, crashed / temp.filename());
  });
  store.setInt("level", 4);
  ASSERT_TRUE(store.flush());
  ASSERT_EQ(hookRuns, 1);

  KeyValueStore afterCrash(crashed / "prefs.json");
  EXPECT_EQ(afterCrash.getInt("level"), 3);
  EXPECT_FALSE(fs::exists(crashed / "prefs.json.tmp"));
  KeyValueStore afterFlush(file);
  EXPECT_EQ(afterFlush.getInt("level"), 4);
  EXPECT_TRUE(Log::history().empty());
}

struct CorruptCase {
  const char* name;
  const char* text;
  friend std::ostream& operator<<(std::ostream& os, const CorruptCase& c) { return os << c.name; }
};

class CorruptFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsSetAsideWithOneLineAndTheStoreReadsDefaults) {
  WriteText(file, GetParam().text);

  KeyValueStore store(file);
  EXPECT_FALSE(store.hasKey("level"));
  EXPECT_EQ(store.getInt("level", 1), 1);

  std::vector<std::string> aside = strays();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].rfind("prefs.json.corrupt-", 0), 0u) << aside[0];
  EXPECT_EQ(ReadText(dir / aside[0]), GetParam().text) << "kept as found, for inspection";
  EXPECT_FALSE(fs::exists(file));

  ASSERT_EQ(Log::history().size(), 1u);
  const std::string& line = Log::history().front();
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find((dir / aside[0]).string()), std::string::npos) << line;

  // The store works normally from there on.
  store.setInt("level", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(KeyValueStore(file).getInt("level"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"Empty", ""}, CorruptCase{"Garbage", "\x01\x02level=3"},
        CorruptCase{"Truncated", "{\"level\": 3, \"sc"}, CorruptCase{"Array", "[1, 2]"},
        CorruptCase{"Number", "5"}, CorruptCase{"String", R"({"level": "3"})"},
        CorruptCase{"Fraction", R"({"level": 1.5})"},
        CorruptCase{"WholeFloat", R"({"level": 3.0})"}, CorruptCase{"Bool", R"({"level": true})"},
        CorruptCase{"Null", R"({"level": null})"}, CorruptCase{"Nested", R"({"level": {"a": 1}})"},
        CorruptCase{"AboveInt32", R"({"level": 2147483648})"},
        CorruptCase{"BelowInt32", R"({"level": -2147483649})"},
        CorruptCase{"OneBadAmongGood", R"({"a": 1, "level": 2, "z": "x"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, RepeatedCorruptionKeepsEveryCopy) {
  for (const char* text : {"first bad", "second bad", "third bad"}) {
    WriteText(file, text);
    KeyValueStore store(file);
  }
  std::vector<std::string> aside = strays();
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& name : aside) contents.push_back(ReadText(dir / name));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
  EXPECT_EQ(Log::history().size(), 3u);
}

TEST_F(KeyValueStoreTest, FlushIntoAnUnwritablePlaceFailsWithOneLineAndKeepsTheValues) {
  struct Case {
    const char* name;
    // Makes `target` unwritable (after the store was opened); returns how to undo it.
    std::function<std::function<void()>(const fs::path& target)> block;
  };
  const Case cases[] = {
      {"folder is a file",
       [](const fs::path& target) {
         WriteText(target.parent_path(), "in the way");
         return std::function<void()>([target] { fs::remove(target.parent_path()); });
       }},
      {"file is a folder",
       [](const fs::path& target) {
         fs::create_directories(target / "inside");
         return std::function<void()>([target] { fs::remove_all(target); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path target = dir / c.name / "prefs.json";
    KeyValueStore store(target);
    std::function<void()> unblock = c.block(target);
    Log::clearHistory();

    store.setInt("level", 5);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(Log::history().size(), 1u);
    const std::string& line = Log::history().front();
    EXPECT_NE(line.find(target.string()), std::string::npos) << line;
    EXPECT_EQ(store.getInt("level"), 5) << "values stay in memory";
    EXPECT_FALSE(fs::exists(fs::path(target) += ".tmp"));

    // Once the way is clear the same values reach the disk.
    unblock();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(target).getInt("level"), 5);
  }
}

TEST_F(KeyValueStoreTest, MemoryOnlyStoreNeverTouchesTheDisk) {
  KeyValueStore store;
  store.setInt("level", 2);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.getInt("level"), 2);
  EXPECT_TRUE(store.file().empty());
  EXPECT_TRUE(strays().empty());
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace od
