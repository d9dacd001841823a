#pragma once
#include <cstddef>
#include <string_view>

namespace od {

// How the typing components step through a text: by whole UTF-8 characters, so a letter
// outside ASCII never shows half drawn.
class Typewriter {
 public:
  // The length in bytes of the character that starts at `at` (at least 1).
  static std::size_t letterLength(std::string_view text, std::size_t at);
};

}  // namespace od
