#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace od {

// The persistent store of named integers (the player's progress and settings). Values live in
// memory; Flush writes them all to a small JSON file that is replaced atomically, so a crash at
// any moment leaves either the previous or the new contents on disk. A file that cannot be read
// is moved aside for inspection and the store starts empty. Nothing here throws.
class KeyValueStore {
 public:
  // Memory only: nothing is read or written.
  KeyValueStore();
  // Kept in `file`, which is loaded now (a missing file is an empty store).
  explicit KeyValueStore(std::filesystem::path file);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  // Memory only until the next Flush.
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every value to the file. On failure logs one line, returns false and keeps the
  // values in memory, so a later Flush can still save them. Memory-only stores return true.
  bool flush();

  const std::filesystem::path& file() const { return file_; }

  // Runs inside Flush once the new contents sit complete and synced in the temporary file,
  // just before it replaces the real one: the moment a crash is most likely to hurt.
  using ReplaceHook = std::function<void(const std::filesystem::path& tempFile)>;
  void setReplaceHookForTests(ReplaceHook hook) { replaceHook_ = std::move(hook); }

 private:
  void load();
  void setAside(const std::string& reason);
  std::filesystem::path tempFile() const;
  bool writeAndReplace(const std::string& text);

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  ReplaceHook replaceHook_;
};

}  // namespace od
