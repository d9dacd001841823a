#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace od {

// Parses JSON from outside (our own files, which anyone may edit) without letting it crash or
// exhaust the game: the nesting depth is checked on the raw text before the document is built
// (copying, comparing or printing a deep document recurses once per level), and every fault of
// the JSON library comes back as one message instead of an exception.
class JsonText {
 public:
  // True with `out` set; false with `error` saying why ("invalid JSON: ...", "nested deeper
  // than 64 levels").
  static bool parse(std::string_view text, int maxDepth, nlohmann::json& out, std::string& error);

  // The deepest nesting of arrays and objects in `text`, or -1 once it passes `limit`.
  static int depth(std::string_view text, int limit);
};

}  // namespace od
