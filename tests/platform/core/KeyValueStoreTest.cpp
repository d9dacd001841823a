#include "platform/core/KeyValueStore.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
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

  // Files in the folder other than the store itself and its lock, which stays for good.
  std::vector<std::string> strays() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != file && e.path().filename() != KeyValueStore::kLockFile)
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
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
  // What a flush that died mid-write leaves behind (under the old fixed name and the new ones).
  WriteText(dir / "prefs.json.tmp", "{\n  \"level\": 9,\n  \"sc");
  WriteText(dir / "prefs.json.tmp-4242-7", "{\n  \"lev");

  KeyValueStore store(file);
  EXPECT_EQ(store.getInt("level"), 3);
  EXPECT_TRUE(Log::history().empty());
  EXPECT_TRUE(strays().empty());
}

TEST_F(KeyValueStoreTest, CrashJustBeforeTheReplaceLeavesThePreviousState) {
  auto owner = std::make_unique<KeyValueStore>(file);
  KeyValueStore& store = *owner;
  store.setInt("level", 3);
  ASSERT_TRUE(store.flush());

  // Freeze the folder at the riskiest moment of the next flush, as a crash there would.
  fs::path crashed = dir / "crashed";
  int hookRuns = 0;
  fs::path tempName;
  store.setReplaceHookForTests([&](const fs::path& temp) {
    ++hookRuns;
    tempName = temp.filename();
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
  EXPECT_FALSE(fs::exists(crashed / tempName)) << "the next launch drops the leftover";
  owner.reset();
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
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Garbage", "\x01\x02level=3"},
                      CorruptCase{"Truncated", "{\"level\": 3, \"sc"},
                      CorruptCase{"Array", "[1, 2]"}, CorruptCase{"Number", "5"},
                      // Past a double: once not set aside, so the next save overwrote it.
                      CorruptCase{"NumberPastADouble", R"({"level": 3, "score": 1e400})"},
                      CorruptCase{"NotUtf8", "{\"level\": 3, \"\xff\": 1}"},
                      CorruptCase{"TooDeep", R"({"level": [[[[[[[[[[1]]]]]]]]]]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// One key of the wrong type costs that key alone: it reads as its default, the others keep
// their values, and the file as found is kept aside before the next save drops the key.
class WrongTypeKeyTest : public KeyValueStoreTest,
                         public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(WrongTypeKeyTest, FallsBackAloneAndTheFileIsKeptAsideFirst) {
  const std::string text =
      std::string(R"({"level": 7, "levelUnlock": 9, "control": )") + GetParam().text + "}";
  WriteText(file, text);

  KeyValueStore store(file);
  EXPECT_TRUE(store.savesProgress());
  EXPECT_EQ(store.getInt("level"), 7);
  EXPECT_EQ(store.getInt("levelUnlock"), 9);
  EXPECT_FALSE(store.hasKey("control"));
  EXPECT_EQ(store.getInt("control", 1), 1);

  ASSERT_EQ(Log::history().size(), 1u);
  const std::string& line = Log::history().front();
  EXPECT_NE(line.find("\"control\""), std::string::npos) << line;
  EXPECT_NE(line.find("falls back to its default"), std::string::npos) << line;
  std::vector<std::string> aside = strays();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].rfind("prefs.json.corrupt-", 0), 0u) << aside[0];
  EXPECT_NE(line.find(aside[0]), std::string::npos) << line;
  EXPECT_EQ(ReadText(dir / aside[0]), text);
  EXPECT_EQ(ReadText(file), text) << "nothing is written before the next save";

  ASSERT_TRUE(store.flush());
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.getInt("level"), 7);
  EXPECT_FALSE(reopened.hasKey("control"));
  EXPECT_EQ(ReadText(dir / aside[0]), text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrongTypeKeyTest,
                         ::testing::Values(CorruptCase{"String", R"("x")"},
                                           CorruptCase{"Fraction", "1.5"},
                                           CorruptCase{"WholeFloat", "3.0"},
                                           CorruptCase{"Bool", "true"}, CorruptCase{"Null", "null"},
                                           CorruptCase{"Nested", R"({"a": 1})"},
                                           CorruptCase{"AboveInt32", "2147483648"},
                                           CorruptCase{"BelowInt32", "-2147483649"},
                                           CorruptCase{"PastAnInt64", "18446744073709551616"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever stands in the file's place, the start neither hangs nor reads without end.
TEST_F(KeyValueStoreTest, OnlyARegularFileOfModestSizeIsRead) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "is a device"},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a pipe"},
      {"folder", [&] { fs::create_directories(file / "inside"); }, "is a folder"},
      {"huge file",
       [&] {
         WriteText(file, "{\"level\": 3" + std::string(KeyValueStore::kMaxFileBytes, ' ') + "}");
       },
       "is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make();
    Log::clearHistory();
    {
      KeyValueStore store(file);
      EXPECT_FALSE(store.hasKey("level"));
      ASSERT_EQ(Log::history().size(), 1u);
      EXPECT_NE(Log::history().front().find(c.reason), std::string::npos) << Log::history().front();
      EXPECT_NE(Log::history().front().find("moved it to"), std::string::npos)
          << Log::history().front();
      EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "moved aside, kept for inspection";
      store.setInt("level", 2);
      EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(KeyValueStore(file).getInt("level"), 2);
  }
}

// A file this user may not read can hold perfectly good progress: it is reported and left
// alone, and this run does not save over it.
TEST_F(KeyValueStoreTest, AFileThatMayNotBeReadIsLeftUntouched) {
  WriteText(file, R"({"level": 12, "levelUnlock": 12})");
  fs::permissions(file, fs::perms::none);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // root reads anything: the check runs as an ordinary user in a child process then.
  auto check = [&]() -> int {
    Log::clearHistory();
    KeyValueStore store(file);
    if (store.hasKey("level") || store.savesProgress()) return 10;
    if (Log::history().size() != 1 ||
        Log::history().front().find("cannot be read (Permission denied); it is left as it is") ==
            std::string::npos)
      return 11;
    store.setInt("level", 1);
    if (store.flush()) return 12;
    return 0;
  };
  if (::geteuid() == 0) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(20);
      ::_exit(check());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: values read, 11: wrong line, 12: saved anyway";
  } else {
    EXPECT_EQ(check(), 0) << "10: values read, 11: wrong line, 12: saved anyway";
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadText(file), R"({"level": 12, "levelUnlock": 12})");
  EXPECT_TRUE(strays().empty());
}

// Another game on the same data folder: od_store_writer saving in a loop, its lines read back
// through a pipe.
class StoreWriter {
 public:
  explicit StoreWriter(const fs::path& file) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string exe = OD_STORE_WRITER, arg = file.string();
    char* argv[] = {exe.data(), arg.data(), nullptr};
    if (::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    fd_ = out[0];
  }
  ~StoreWriter() {
    kill();
    if (fd_ >= 0) ::close(fd_);
  }
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  bool ok() const { return pid_ > 0 && fd_ >= 0; }
  // Takes in what it printed so far; with `wait`, waits (at most 10 s) for at least one line.
  // False once it has ended and everything it printed has been read.
  bool read(bool wait) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, wait ? 10000 : 0) <= 0) return !wait;
    char buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line == "readonly") readOnly = true;
      if (line.rfind("saving ", 0) == 0) {
        inFlight = std::stoi(line.substr(7));
        ++saves;
      }
      if (line.rfind("saved ", 0) == 0) saved = std::stoi(line.substr(6));
    }
    return true;
  }
  // Kills it at once and reads what it printed before it died.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (read(true)) {
    }
  }

  bool readOnly = false;
  int saves = 0;      // flushes begun
  int inFlight = -1;  // the level of the last flush begun
  int saved = -1;     // the level of the last flush that returned true

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
};

// A look at the file as any reader would take it, between two renames of a writer: it must be
// a whole, valid save.
void ExpectValidSave(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // not written yet
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  ASSERT_TRUE(doc.is_object()) << "a reader saw: " << ss.str();
  EXPECT_TRUE(doc["level"].is_number_integer()) << ss.str();
  EXPECT_EQ(doc["PolicyAgreed"], 1) << ss.str();
}

// Another game on the folder: this one plays from the saved progress without ever writing, and
// says so once for all its stores there; once the other is gone the folder is free again.
TEST_F(KeyValueStoreTest, ASecondGameOnTheFolderReadsButNeverWrites) {
  StoreWriter other(file);
  ASSERT_TRUE(other.ok());
  while (other.saved < 3) ASSERT_TRUE(other.read(true)) << "the other game stopped";

  {
    KeyValueStore second(file);
    KeyValueStore consent(dir / "ads-consent.json");
    EXPECT_FALSE(second.savesProgress());
    EXPECT_FALSE(consent.savesProgress());
    EXPECT_GE(second.getInt("level"), 3);
    EXPECT_EQ(second.getInt("PolicyAgreed"), 1);
    ASSERT_EQ(Log::history().size(), 1u) << "one line for the folder";
    EXPECT_NE(Log::history().front().find("another game is using " + dir.string()),
              std::string::npos)
        << Log::history().front();
    EXPECT_NE(Log::history().front().find("without saving progress"), std::string::npos);
    second.deleteAll();
    second.setInt("level", -5);
    consent.setInt("consent", 1);
    EXPECT_FALSE(second.flush());
    EXPECT_FALSE(consent.flush());
    EXPECT_EQ(Log::history().size(), 1u) << "said once, at the start";
  }
  other.kill();
  EXPECT_FALSE(fs::exists(dir / "ads-consent.json"));
  KeyValueStore next(file);
  EXPECT_TRUE(next.savesProgress()) << "the folder is free once the other game is gone";
  EXPECT_GE(next.getInt("level"), other.saved) << "nothing of this game's was written";
  EXPECT_LE(next.getInt("level"), other.inFlight);
}

// Two games on one folder, both saving in a loop, killed at random moments, round after round:
// every look at the file finds a whole save, and each next launch has the last progress saved.
TEST_F(KeyValueStoreTest, TwoGamesKilledAtRandomMomentsNeverLoseProgress) {
  std::mt19937 rng(20240611);
  int progress = 0;  // the level the last launch found
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    StoreWriter a(file), b(file);
    ASSERT_TRUE(a.ok() && b.ok());
    StoreWriter* games[] = {&a, &b};
    // Kill when the games together have begun this many saves; 0 kills them at their start.
    const int killAt = static_cast<int>(rng() % 5);
    const bool aFirst = rng() % 2 == 0;
    const bool apart = rng() % 2 == 0;  // let the survivor save on alone for a while
    while (a.saves + b.saves < killAt) {
      ASSERT_TRUE(a.read(false) && b.read(false)) << "a game stopped";
      ExpectValidSave(file);
      std::this_thread::yield();
    }
    StoreWriter& first = aFirst ? a : b;
    StoreWriter& second = aFirst ? b : a;
    first.kill();
    if (apart) {
      const int until = second.saves + static_cast<int>(rng() % 3);
      while (!second.readOnly && second.saves < until && second.read(true)) ExpectValidSave(file);
    }
    second.kill();

    int saved = -1, inFlight = -1;
    for (StoreWriter* g : games) {
      saved = std::max(saved, g->saved);
      inFlight = std::max(inFlight, g->inFlight);
    }
    ExpectValidSave(file);
    KeyValueStore next(file);
    ASSERT_TRUE(next.savesProgress());
    const int level = next.getInt("level", 0);
    EXPECT_GE(level, progress) << "progress went back";
    if (saved >= 0) {
      EXPECT_GE(level, saved) << "the last save is lost";
      EXPECT_LE(level, inFlight);
      EXPECT_EQ(next.getInt("PolicyAgreed"), 1);
    }
    progress = level;
  }
  EXPECT_GT(progress, 50) << "the games saved too little to test anything";
  EXPECT_TRUE(strays().empty()) << "nothing set aside, no temporary file left";
  for (const std::string& line : Log::history()) ADD_FAILURE() << line;
}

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
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; ++it)
      EXPECT_EQ(it->path().filename().string().find(".tmp"), std::string::npos) << it->path();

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
