/*
 * Escapes and shortens text for the log and tests prefixes, both byte by byte.
 */
#include "platform/core/LogText.h"

#include <cctype>
#include <cstdio>

namespace od {

std::string LogText::printable(std::string_view s, std::size_t maxLength) {
  std::string out;
  // Unsigned, so UTF-8 bytes from 0x80 up pass through instead of counting as negative and being
  // escaped.
  for (unsigned char c : s.substr(0, maxLength)) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  // The limit counts input bytes; escapes can make the result longer.
  if (s.size() > maxLength) out += "...";
  return out;
}

bool LogText::startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace od
