#include "game/flow/Typewriter.h"

namespace od {

std::size_t Typewriter::letterLength(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A broken sequence goes out byte by byte rather than swallowing what follows.
  for (std::size_t i = 1; i < n; ++i)
    if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
      return 1;
  return n;
}

}  // namespace od
