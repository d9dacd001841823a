/*
 * Checks that integer settings survive a relaunch, using the Preferences singleton over a
 * KeyValueStore backed by a temporary JSON file. One table of keys, accessors and defaults drives
 * the checks that span the properties, and the fixture imitates a relaunch by dropping the
 * singleton and reopening the file. The singleton reads the store once, when Instance() first
 * creates it, so a value planted straight in the store must be there before that call. Tests look
 * at three places: the getters, the store in memory and the file itself.
 */
#include "game/flow/Preferences.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Env.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"

namespace od {
namespace {

namespace fs = std::filesystem;

// Each property: its getter, setter, key, and value when nothing was saved.
struct Property {
  const char* key;
  int (Preferences::*get)() const;
  void (Preferences::*set)(int);
  int whenMissing;
};
// Getter and setter share one name; the member pointer types in Property select the right
// overload. A key missing from this table fails the size check in
// OneSetterWritesEveryKeyToTheFile.
const Property kProperties[] = {
    {"level", &Preferences::Level, &Preferences::Level, 1},
    {"levelUnlock", &Preferences::LevelUnlock, &Preferences::LevelUnlock, 1},
    {"score", &Preferences::Score, &Preferences::Score, 0},
    {"rateUs", &Preferences::RateUs, &Preferences::RateUs, 1},
    {"control", &Preferences::Control, &Preferences::Control, 1},
    {"swordSelected", &Preferences::SwordSelected, &Preferences::SwordSelected, 1},
    {"sword1Unlock", &Preferences::Sword1Unlock, &Preferences::Sword1Unlock, 0},
    {"sword2Unlock", &Preferences::Sword2Unlock, &Preferences::Sword2Unlock, 0},
};

// A store on a fresh file installed in Env, and no Preferences yet: a first launch.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running in parallel out of each other's
    // files.
    dir = fs::temp_directory_path() / ("od-prefs-" + std::to_string(::getpid())) / info->name();
    fs::remove_all(dir);
    file = dir / "prefs.json";
    Log::setEcho(false);
    // Cleared before the store opens, so the failed-save test can count log entries exactly.
    Log::clearHistory();
    restart();
  }
  void TearDown() override {
    Preferences::DropInstance();
    // Env was given a plain pointer to the store, so it is cleared before the store is destroyed.
    Env::setStore(nullptr);
    store.reset();
    fs::remove_all(dir);
    Log::setEcho(true);
  }

  // A new run of the game: the store reloads the file, Preferences are created again.
  void restart() {
    Preferences::DropInstance();
    store = std::make_unique<KeyValueStore>(file);
    Env::setStore(store.get());
  }

  // Reads the file rather than the store, so only saved values show. A missing file gives empty
  // text, on which parse throws and the test fails.
  nlohmann::json onDisk() const {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
  }

  fs::path dir;
  fs::path file;
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(PreferencesTest, FreshInstallReadsTheDefaultsAndWritesNothing) {
  Preferences& prefs = Preferences::Instance();
  for (const Property& p : kProperties) EXPECT_EQ((prefs.*p.get)(), p.whenMissing) << p.key;
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferencesTest, EveryPropertySurvivesARestartUnderItsOwnKey) {
  // Distinct values, 100 for level up to 107 for sword2Unlock, expose two properties that share or
  // swap keys.
  int value = 100;
  for (const Property& p : kProperties) (Preferences::Instance().*p.set)(value++);

  restart();
  value = 100;
  for (const Property& p : kProperties) {
    EXPECT_EQ(store->getInt(p.key, -1), value) << p.key;
    EXPECT_EQ((Preferences::Instance().*p.get)(), value) << p.key;
    ++value;
  }
}

TEST_F(PreferencesTest, LevelSevenIsStillSevenAfterRestart) {
  Preferences::Instance().Level(7);
  restart();
  EXPECT_EQ(Preferences::Instance().Level(), 7);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
}

TEST_F(PreferencesTest, OneSetterWritesEveryKeyToTheFile) {
  Preferences::Instance().Score(250);

  nlohmann::json doc = onDisk();
  ASSERT_EQ(doc.size(), std::size(kProperties));
  for (const Property& p : kProperties) {
    ASSERT_TRUE(doc.contains(p.key)) << p.key;
    // The std::string makes this compare text; two const char pointers would compare addresses.
    EXPECT_EQ(doc[p.key].get<int>(), p.key == std::string("score") ? 250 : p.whenMissing) << p.key;
  }
}

TEST_F(PreferencesTest, MissingKeysFallBackOneByOne) {
  store->setInt("score", 40);
  store->setInt("sword2Unlock", 1);
  // restart() reloads from disk, so the planted values must be written first.
  ASSERT_TRUE(store->flush());
  restart();

  Preferences& prefs = Preferences::Instance();
  EXPECT_EQ(prefs.Score(), 40);
  EXPECT_EQ(prefs.Sword2Unlock(), 1);
  EXPECT_EQ(prefs.Level(), 1);
  EXPECT_EQ(prefs.SwordSelected(), 1);
  EXPECT_EQ(prefs.Sword1Unlock(), 0);
}

TEST_F(PreferencesTest, ResetForgetsTheWholeStore) {
  Preferences& prefs = Preferences::Instance();
  prefs.Level(9);
  prefs.Control(0);
  store->setInt("tutorialSeen", 1);  // written by other code into the same store
  store->setInt("level", 12);        // not yet read back: Reset must not keep it either

  prefs.Reset();

  for (const Property& p : kProperties) EXPECT_EQ((prefs.*p.get)(), p.whenMissing) << p.key;
  EXPECT_FALSE(store->hasKey("tutorialSeen"));
  // The file is left as an empty object, not filled with defaults; the getters supply those.
  EXPECT_EQ(onDisk(), nlohmann::json::object());
  restart();
  EXPECT_FALSE(store->hasKey("tutorialSeen"));
  EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(PreferencesTest, InstanceIsCreatedAndLoadedOnlyOnce) {
  store->setInt("level", 4);
  Preferences& first = Preferences::Instance();
  ASSERT_EQ(first.Level(), 4);

  store->setInt("level", 5);  // a later change to the store is not read again
  Preferences& second = Preferences::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.Level(), 4);

  // Dropping the instance makes the next Instance() read the store again, which now gives 5.
  Preferences::DropInstance();
  EXPECT_EQ(Preferences::Instance().Level(), 5);
}

TEST_F(PreferencesTest, AFailedSaveLeavesTheValueInMemoryAndInTheStore) {
  // The store is already open on this path, so the folder obstructs the save and not the load.
  fs::create_directories(file);  // nothing can replace a folder
  Preferences& prefs = Preferences::Instance();
  prefs.Level(6);
  EXPECT_EQ(prefs.Level(), 6);
  EXPECT_EQ(store->getInt("level"), 6);
  // Exactly one entry: the failed save is reported once, and nothing else was logged since SetUp.
  EXPECT_EQ(Log::history().size(), 1u);
}

}  // namespace
}  // namespace od
