#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace od {

// Turns a downloaded PNG or JPEG into RGBA8 pixels for a RawImage. Pictures come from servers
// we do not control, so the size is read from the header and refused before anything is
// decoded when a side exceeds kMaxSide; anything that is not such an image is refused too.
class PictureDecoder {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows bottom to top like a texture
  };

  static constexpr int kMaxSide = 4096;

  // True with `out` filled; false with `error` saying why, `out` left empty.
  static bool decode(std::string_view bytes, Picture& out, std::string& error);
};

}  // namespace od
