#pragma once
#include <array>
#include <cstdint>

namespace od {

// The player's progress between runs: one object per process, mirrored in Env::store(). Every
// assignment saves all of it at once, so what is on disk is always one consistent snapshot.
class Preferences {
 public:
  // Created and loaded on the first call; the same object afterwards, for the whole run.
  static Preferences& Instance();
  // Used by tests and tools that swap the store: the next Instance() creates and loads afresh.
  // References taken from Instance() before this call are no longer valid.
  static void DropInstance();

  void Load();
  // Writes every field, then flushes the store.
  void Save();
  // Forgets everything in the store (keys of other code too), then reads the defaults.
  void Reset();

  int Level() const { return _level; }
  void Level(int value) { Set(_level, value); }
  int LevelUnlock() const { return _levelUnlock; }
  void LevelUnlock(int value) { Set(_levelUnlock, value); }
  int Score() const { return _score; }
  void Score(int value) { Set(_score, value); }
  int RateUs() const { return _rateUs; }
  void RateUs(int value) { Set(_rateUs, value); }
  int Control() const { return _control; }
  void Control(int value) { Set(_control, value); }
  int SwordSelected() const { return _SwordSelected; }
  void SwordSelected(int value) { Set(_SwordSelected, value); }
  int Sword1Unlock() const { return _Sword1Unlock; }
  void Sword1Unlock(int value) { Set(_Sword1Unlock, value); }
  int Sword2Unlock() const { return _Sword2Unlock; }
  void Sword2Unlock(int value) { Set(_Sword2Unlock, value); }

 private:
  Preferences() = default;
  void Set(std::int32_t& field, int value);

  struct Entry {
    std::int32_t Preferences::*field;
    const char* key;
    std::int32_t whenMissing;
  };
  // The one list of what is stored, in the order it is read and written.
  static const std::array<Entry, 8> kEntries;

  static Preferences* _instance;

  std::int32_t _level = 1;
  std::int32_t _levelUnlock = 1;
  std::int32_t _score = 0;
  std::int32_t _rateUs = 1;
  std::int32_t _SwordSelected = 1;
  std::int32_t _Sword1Unlock = 0;
  std::int32_t _Sword2Unlock = 0;
  std::int32_t _control = 1;
};

}  // namespace od
