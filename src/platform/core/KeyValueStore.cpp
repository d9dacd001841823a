#include "platform/core/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace od {

namespace fs = std::filesystem;

namespace {

std::string OsError(int err) {
  return std::strerror(err);
}

// Local time, so the name matches what the player sees on their clock when they report it.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Whole numbers in int32 range only: anything else was not written by this store.
bool FitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  if (v.is_number_integer()) {
    std::int64_t n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
  }
  return false;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
  try {
    load();
  } catch (const std::exception& e) {
    values_.clear();
    Log::write("store: cannot load " + file_.string() + " (" + e.what() +
               "); starting with defaults");
  }
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
}

bool KeyValueStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void KeyValueStore::deleteAll() {
  values_.clear();
}

fs::path KeyValueStore::tempFile() const {
  fs::path temp = file_;
  temp += ".tmp";
  return temp;
}

void KeyValueStore::load() {
  std::error_code ec;
  // A temporary file only outlives a flush that died before its rename; the real file still
  // holds the last complete save, so the leftover is dropped unread.
  fs::remove(tempFile(), ec);

  bool present = fs::exists(file_, ec);
  if (ec) {
    Log::write("store: cannot look at " + file_.string() + " (" + ec.message() +
               "); starting with defaults");
    return;
  }
  if (!present) return;  // first run

  std::string text;
  std::FILE* f = std::fopen(file_.c_str(), "rb");
  if (!f) return setAside("cannot open it: " + OsError(errno));
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  bool readError = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (readError) return setAside("cannot read it: " + OsError(err));

  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return setAside("not JSON, error at byte " + std::to_string(e.byte));
  }
  if (!doc.is_object()) return setAside("not a JSON object");
  std::map<std::string, int, std::less<>> loaded;
  for (const auto& [key, value] : doc.items()) {
    if (!FitsInt(value)) return setAside("\"" + key + "\" is not a 32-bit integer");
    loaded.emplace(key, value.get<int>());
  }
  values_ = std::move(loaded);
}

void KeyValueStore::setAside(const std::string& reason) {
  values_.clear();
  const std::string base = file_.string() + ".corrupt-" + TimeStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file_, aside, ec);
  if (ec) {
    // Left in place: the next flush overwrites it, which at least ends the failure.
    Log::write("store: " + file_.string() + " is unreadable (" + reason +
               ") and could not be moved to " + aside.string() + " (" + ec.message() +
               "); starting with defaults");
  } else {
    Log::write("store: " + file_.string() + " is unreadable (" + reason + "); moved it to " +
               aside.string() + "; starting with defaults");
  }
}

bool KeyValueStore::flush() {
  if (file_.empty()) return true;
  try {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;  // the map keeps keys sorted
    return writeAndReplace(doc.dump(2) + "\n");
  } catch (const std::exception& e) {
    Log::write("store: cannot save " + file_.string() + " (" + e.what() + ")");
    return false;
  }
}

bool KeyValueStore::writeAndReplace(const std::string& text) {
  auto fail = [this](const std::string& what, const std::string& why) {
    Log::write("store: cannot save " + file_.string() + ": " + what + " (" + why + ")");
    return false;
  };
  std::error_code ec;
  const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create folder " + dir.string(), ec.message());

  // Write the new contents beside the file, make them durable, then swap them in with one
  // rename: readers (and a crash) see the old file or the new one, never a mix.
  const fs::path temp = tempFile();
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot create " + temp.string(), OsError(errno));
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
            ::fsync(fileno(f)) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    fs::remove(temp, ec);
    return fail("cannot write " + temp.string(), OsError(err));
  }

  if (replaceHook_) replaceHook_(temp);

  if (std::rename(temp.c_str(), file_.c_str()) != 0) {
    err = errno;
    fs::remove(temp, ec);
    return fail("cannot replace it with " + temp.string(), OsError(err));
  }

  // The rename itself lives in the folder: sync that too, or a power cut may undo it.
  int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return fail("cannot open folder " + dir.string() + " to sync it", OsError(errno));
  // EINVAL: the file system has no directory sync; the rename is as durable as it gets there.
  bool synced = ::fsync(d) == 0 || errno == EINVAL;
  err = errno;
  ::close(d);
  if (!synced) return fail("cannot sync folder " + dir.string(), OsError(err));
  return true;
}

}  // namespace od
