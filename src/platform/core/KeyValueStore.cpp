#include "platform/core/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/TextFile.h"

namespace od {

namespace fs = std::filesystem;

namespace {

// The file is a flat object of numbers: anything nested deeper is not ours.
constexpr int kMaxJsonDepth = 8;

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

// Writes all of `text` to `fd` and makes it durable. False with errno set.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Creates `base`, or `base-2`, `base-3`... whichever does not exist yet, exclusively: no other
// file is ever opened or replaced through it. -1 with errno set when none could be made.
int CreateNew(const std::string& base, fs::path& made) {
  for (int n = 1; n < 1000; ++n) {
    made = n == 1 ? base : base + "-" + std::to_string(n);
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
  try {
    load();
  } catch (const std::exception& e) {
    // Only memory can fail here; the file is not touched again by this run.
    values_.clear();
    stopSaving("store: cannot load " + file_.string() + " (" + e.what() +
               "); this run does not save progress");
  }
}

KeyValueStore::~KeyValueStore() {
  releaseLock();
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

fs::path KeyValueStore::folder() const {
  return file_.has_parent_path() ? file_.parent_path() : fs::path(".");
}

fs::path KeyValueStore::asideName() const {
  return fs::path(file_.string() + ".corrupt-" + TimeStamp());
}

void KeyValueStore::stopSaving(const std::string& line) {
  readOnly_ = true;
  Log::write(line);
}

void KeyValueStore::refuseSaving(Lock lock, const std::string& why) {
  readOnly_ = true;
  // Every store of the folder is refused alike; the player needs to hear it once.
  if (lock == Lock::HeldElsewhere)
    Log::write("store: another game is using " + folder().string() + " (" + why +
               "); this run plays without saving progress");
}

namespace {

// The folders this process has locked, shared by every store in them: one game holds its data
// folder once, however many files it keeps there. Another process's lock is refused.
struct HeldFolder {
  dev_t dev;
  ino_t ino;
  int fd;
  int users;
};
struct FolderLocks {
  std::mutex mutex;
  std::vector<HeldFolder> held;
  std::vector<std::pair<dev_t, ino_t>> refused;  // already reported once
};
FolderLocks& folderLocks() {
  static FolderLocks locks;
  return locks;
}

}  // namespace

KeyValueStore::Lock KeyValueStore::takeLock(std::string& why) {
  std::error_code ec;
  if (!fs::is_directory(folder(), ec)) {
    why = "no folder " + folder().string();
    return Lock::Unavailable;
  }
  const fs::path lockFile = folder() / kLockFile;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    why = "cannot open " + lockFile.string() + ": " + OsError(errno);
    if (fd >= 0) ::close(fd);
    return Lock::Unavailable;
  }
  FolderLocks& locks = folderLocks();
  std::lock_guard<std::mutex> guard(locks.mutex);
  for (HeldFolder& h : locks.held)
    if (h.dev == st.st_dev && h.ino == st.st_ino) {
      ::close(fd);
      ++h.users;
      lock_ = {st.st_dev, st.st_ino};
      locked_ = true;
      return Lock::Held;
    }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    why = lockFile.string() + " is held by another game";
    auto key = std::make_pair(st.st_dev, st.st_ino);
    bool reported =
        std::find(locks.refused.begin(), locks.refused.end(), key) != locks.refused.end();
    if (!reported) locks.refused.push_back(key);
    return reported ? Lock::HeldElsewhereReported : Lock::HeldElsewhere;
  }
  if (rc != 0) {
    // A file system without locks (some network mounts): saving unguarded beats never saving.
    Log::write("store: cannot lock " + lockFile.string() + " (" + OsError(errno) +
               "); saving without a lock");
  }
  locks.held.push_back(HeldFolder{st.st_dev, st.st_ino, fd, 1});
  lock_ = {st.st_dev, st.st_ino};
  locked_ = true;
  return Lock::Held;
}

void KeyValueStore::releaseLock() {
  if (!locked_) return;
  FolderLocks& locks = folderLocks();
  std::lock_guard<std::mutex> guard(locks.mutex);
  for (auto it = locks.held.begin(); it != locks.held.end(); ++it)
    if (it->dev == lock_.first && it->ino == lock_.second) {
      if (--it->users == 0) {
        ::close(it->fd);  // lets go of the data folder
        locks.held.erase(it);
      }
      break;
    }
  locked_ = false;
}

void KeyValueStore::removeStaleTemps() {
  // A temporary file only outlives a flush that died before its rename; the real file still
  // holds the last complete save, so leftovers are dropped unread. Only the lock holder may do
  // this: another game's temporary file would be in the middle of its own save.
  const std::string prefix = file_.filename().string() + ".tmp";
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) stale.push_back(it->path());
  for (const fs::path& p : stale) fs::remove(p, ec);
}

void KeyValueStore::load() {
  std::string why;
  Lock lock = takeLock(why);
  if (lock == Lock::HeldElsewhere || lock == Lock::HeldElsewhereReported)
    refuseSaving(lock, why);
  else if (locked_)
    removeStaleTemps();
  // Without a folder there is no lock yet: the first flush creates both.

  std::string text;
  switch (TextFile::read(file_, kMaxFileBytes, text, why)) {
    case TextFile::Status::Missing:
      return;  // first run
    case TextFile::Status::NoPermission:
    case TextFile::Status::ReadError:
      // The progress may be perfectly good: it must survive this run untouched.
      values_.clear();
      if (!readOnly_)
        stopSaving("store: " + file_.string() + " cannot be read (" + why +
                   "); it is left as it is and this run does not save progress");
      return;
    case TextFile::Status::NotRegular:
    case TextFile::Status::TooLarge:
      return setAside(why);
    case TextFile::Status::Ok:
      break;
  }

  nlohmann::json doc;
  if (!JsonText::parse(text, kMaxJsonDepth, doc, why)) return setAside(why);
  if (!doc.is_object()) return setAside("not a JSON object");

  std::map<std::string, int, std::less<>> loaded;
  std::vector<std::string> bad;
  for (const auto& [key, value] : doc.items()) {
    if (FitsInt(value))
      loaded.emplace(key, value.get<int>());
    else
      bad.push_back("\"" + LogText::printable(key, 80) + "\" holds " +
                    LogText::printable(value.dump(), 80) + ", not a 32-bit integer");
  }
  values_ = std::move(loaded);
  if (bad.empty()) return;

  // One bad key costs that key only. The next save drops it, so the file as found goes aside
  // first; if no copy can be made, nothing is written over it.
  std::string kept;
  if (!readOnly_) {
    fs::path aside;
    if (keepCopyAside(text, aside)) {
      kept = " (the file as found is kept as " + aside.string() + ")";
    } else {
      stopSaving("store: " + file_.string() + " has keys of the wrong type and no copy of it " +
                 "could be kept aside; this run does not save progress, so it stays as found");
    }
  }
  for (const std::string& b : bad)
    Log::write("store: " + file_.string() + ": " + b + "; it falls back to its default" + kept);
}

bool KeyValueStore::keepCopyAside(const std::string& text, fs::path& aside) {
  int fd = CreateNew(asideName().string(), aside);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text);
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    std::error_code ec;
    fs::remove(aside, ec);
  }
  return ok;
}

void KeyValueStore::setAside(const std::string& reason) {
  values_.clear();
  if (readOnly_) {
    // Another game owns the folder: its file is not ours to move.
    Log::write("store: " + file_.string() + " is unreadable (" + reason +
               "); starting with defaults");
    return;
  }
  const std::string base = asideName().string();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n)
    aside = base + "-" + std::to_string(n);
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
  if (readOnly_) return false;
  try {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;  // the map keeps keys sorted
    return writeAndReplace(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n");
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
  const fs::path dir = folder();
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create folder " + dir.string(), ec.message());
  if (!locked_) {
    std::string why;
    Lock lock = takeLock(why);
    if (lock == Lock::HeldElsewhere || lock == Lock::HeldElsewhereReported) {
      refuseSaving(lock, why);
      return false;
    }
    if (lock == Lock::Unavailable) return fail("cannot lock the folder", why);
  }

  // Write the new contents beside the file under a name no one else uses, make them durable,
  // then swap them in with one rename: readers (and a crash) see the old file or the new one,
  // never a mix.
  static std::atomic<unsigned> sequence{0};
  fs::path temp;
  int fd = CreateNew(
      file_.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence),
      temp);
  if (fd < 0) return fail("cannot create " + temp.string(), OsError(errno));
  bool ok = WriteAll(fd, text);
  int err = errno;
  if (::close(fd) != 0 && ok) {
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
