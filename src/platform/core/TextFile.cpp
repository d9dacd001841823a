/*
 * Reads a whole regular file into a string under a size cap, returning a status and, on failure, a
 * message. The path is opened once and then examined through its descriptor, so the checks and
 * reads concern the same file even if the path is replaced meanwhile. Every failure leaves out
 * empty, but an empty file is Ok too, so callers must test the status.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace od {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on every return path; the -1 of a failed open is skipped.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

TextFile::Status TextFile::read(const std::filesystem::path& file, std::size_t maxBytes,
                                std::string& out, std::string& error) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) {
    // Copied at once, since later library calls may overwrite errno.
    int err = errno;
    error = std::strerror(err);
    if (err == ENOENT || err == ENOTDIR) return Status::Missing;
    if (err == EACCES || err == EPERM) return Status::NoPermission;
    return Status::ReadError;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    error = std::strerror(errno);
    return Status::ReadError;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("is ") + kindOf(st.st_mode) + ", not a file";
    return Status::NotRegular;
  }
  auto tooLarge = [&] {
    out.clear();
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return Status::TooLarge;
  };
  // A file of exactly maxBytes passes; a larger one is refused before memory is reserved.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so it is repeated.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      out.clear();
      return Status::ReadError;
    }
    if (n == 0) break;
    // The file may grow while it is read: the cap holds for what is read, not what was seen.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    out.append(buf, static_cast<std::size_t>(n));
  }
  return Status::Ok;
}

}  // namespace od
