#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace od {

// Reads a whole file of ours (scene, prefab, build list, scenario, saved progress) that may
// have been replaced by anything: only a regular file is read, never more than a cap, and
// opening never waits (a FIFO or a device in its place is refused instead of hanging or
// streaming for ever). Nothing here throws.
class TextFile {
 public:
  enum class Status {
    Ok,
    Missing,       // no such file (or a folder on its path is missing)
    NoPermission,  // exists, but this user may not read it
    NotRegular,    // a folder, FIFO, device or socket
    TooLarge,      // over the cap
    ReadError,     // the operating system failed to read it
  };

  // Ok with `out` holding the contents; otherwise `out` is empty and `error` says why in a few
  // words without the file's name ("is a folder, not a file").
  static Status read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error);
};

}  // namespace od
