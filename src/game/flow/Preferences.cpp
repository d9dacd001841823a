#include "game/flow/Preferences.h"

#include "platform/core/Env.h"
#include "platform/core/KeyValueStore.h"

namespace od {

// Never deleted during a run: objects may hold on to it until the very end.
Preferences* Preferences::_instance = nullptr;

const std::array<Preferences::Entry, 8> Preferences::kEntries = {{
    {&Preferences::_level, "level", 1},
    {&Preferences::_levelUnlock, "levelUnlock", 1},
    {&Preferences::_score, "score", 0},
    {&Preferences::_rateUs, "rateUs", 1},
    {&Preferences::_control, "control", 1},
    {&Preferences::_SwordSelected, "swordSelected", 1},
    {&Preferences::_Sword1Unlock, "sword1Unlock", 0},
    {&Preferences::_Sword2Unlock, "sword2Unlock", 0},
}};

Preferences& Preferences::Instance() {
  if (!_instance) {
    _instance = new Preferences();
    _instance->Load();
  }
  return *_instance;
}

void Preferences::DropInstance() {
  delete _instance;
  _instance = nullptr;
}

void Preferences::Load() {
  const KeyValueStore& store = Env::store();
  for (const Entry& e : kEntries) this->*e.field = store.getInt(e.key, e.whenMissing);
}

void Preferences::Save() {
  KeyValueStore& store = Env::store();
  for (const Entry& e : kEntries) store.setInt(e.key, this->*e.field);
  store.flush();  // a failure is logged by the store, which keeps the values for the next try
}

void Preferences::Reset() {
  KeyValueStore& store = Env::store();
  store.deleteAll();
  store.flush();
  Load();
}

void Preferences::Set(std::int32_t& field, int value) {
  field = value;
  Save();
}

}  // namespace od
