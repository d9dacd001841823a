/*
 * Counts nesting over the raw characters first, hands the text to the JSON library only if that
 * passes, and turns what the library throws into an error string.
 */
#include "platform/core/JsonText.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace od {

int JsonText::depth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    // Brackets inside a string do not nest, and an escaped quote does not end it: "[\"[" has depth
    // 0.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return -1;
      if (depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth 0 is skipped and bracket kinds are not matched; rejecting those is
      // left to the parser.
      --depth;
    }
  }
  return deepest;
}

bool JsonText::parse(std::string_view text, int maxDepth, nlohmann::json& out, std::string& error) {
  out = nullptr;
  if (depth(text, maxDepth) < 0) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // parse_error, and out_of_range for numbers past a double (1e400).
    error = std::string("invalid JSON: ") + e.what();
  } catch (const std::exception& e) {
    error = std::string("cannot be parsed: ") + e.what();
  }
  out = nullptr;
  return false;
}

}  // namespace od
