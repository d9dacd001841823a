#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

namespace od {

// The persistent store of named integers (the player's progress and settings). Values live in
// memory; Flush writes them all to a small JSON file that is replaced atomically, so a crash at
// any moment leaves either the previous or the new contents on disk. Nothing here throws.
//
// One game writes a data folder at a time: the first store of a process in a folder takes an
// exclusive lock (flock) on "store.lock" there, shared by the process's other stores in that
// folder and let go with the last of them. A second game on the same folder loads the saved
// progress, says in one log line that this run's progress will not be saved, and never writes;
// it does not wait for the lock, as a game that hangs at start with no word is worse than one
// that plays without saving.
//
// Reading never trusts the file: only a regular file of at most kMaxFileBytes is read (a FIFO,
// a device or a folder in its place is not). A file that is not a JSON object of integers is
// moved aside as "prefs.json.corrupt-<time>" and the store starts empty; a single key of the
// wrong type falls back to its default with one log line while the others keep their values,
// and a copy of the file as found is kept aside before it is ever overwritten. A file the game
// may not read is reported as such and left untouched: that run does not save.
class KeyValueStore {
 public:
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  static constexpr const char* kLockFile = "store.lock";

  // Memory only: nothing is read or written.
  KeyValueStore();
  // Kept in `file`, which is loaded now (a missing file is an empty store).
  explicit KeyValueStore(std::filesystem::path file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  // Memory only until the next Flush.
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every value to the file. On failure logs one line, returns false and keeps the
  // values in memory, so a later Flush can still save them. A store that does not save (see
  // savesProgress) returns false without a word: it said why when it was opened. Memory-only
  // stores return true.
  bool flush();

  const std::filesystem::path& file() const { return file_; }
  // False once the store knows it must not write its file: another instance holds the folder,
  // or the file could not be read and is left as found.
  bool savesProgress() const { return !readOnly_; }

  // Runs inside Flush once the new contents sit complete and synced in the temporary file,
  // just before it replaces the real one: the moment a crash is most likely to hurt.
  using ReplaceHook = std::function<void(const std::filesystem::path& tempFile)>;
  void setReplaceHookForTests(ReplaceHook hook) { replaceHook_ = std::move(hook); }

 private:
  enum class Lock { Held, HeldElsewhere, HeldElsewhereReported, Unavailable };

  void load();
  Lock takeLock(std::string& why);
  void releaseLock();
  void refuseSaving(Lock lock, const std::string& why);
  void removeStaleTemps();
  void setAside(const std::string& reason);
  bool keepCopyAside(const std::string& text, std::filesystem::path& aside);
  void stopSaving(const std::string& line);
  bool writeAndReplace(const std::string& text);
  std::filesystem::path folder() const;
  std::filesystem::path asideName() const;

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  ReplaceHook replaceHook_;
  std::pair<dev_t, ino_t> lock_{};  // the lock file of the folder, while locked_
  bool locked_ = false;
  bool readOnly_ = false;
};

}  // namespace od
