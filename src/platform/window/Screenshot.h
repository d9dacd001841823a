#pragma once
#include <string>

#include <glm/glm.hpp>

namespace od {

// Reads the frame just drawn (before it is swapped away) and writes it as a PNG.
class Screenshot {
 public:
  // False with `error` set when the file cannot be written.
  static bool capture(glm::ivec2 size, const std::string& file, std::string& error);
};

}  // namespace od
