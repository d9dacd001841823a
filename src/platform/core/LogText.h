#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace od {

// Helpers for text that comes from outside (addresses, feeds) on its way into the log or a
// comparison.
class LogText {
 public:
  // Control characters shown as \xNN so one value stays one log line; past `maxLength`
  // characters the rest is cut and "..." added.
  static std::string printable(std::string_view s, std::size_t maxLength = std::string_view::npos);
  // `prefix` must be lower case.
  static bool startsWithNoCase(std::string_view s, std::string_view prefix);
};

}  // namespace od
