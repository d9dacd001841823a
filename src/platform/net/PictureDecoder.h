#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace od {

// Turns a downloaded PNG or JPEG into RGBA8 pixels for a RawImage. Pictures come from servers
// we do not control: anything that does not begin with a PNG or JPEG signature is refused
// unread, and the size is read from the header and refused before anything is decoded when a
// side exceeds kMaxSide.
class PictureDecoder {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows bottom to top like a texture
  };
  enum class Format { Png, Jpeg, Other };

  static constexpr int kMaxSide = 4096;                           // pixels
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;  // a downloaded file

  // True with `out` filled; false with `error` saying why, `out` left empty.
  static bool decode(std::string_view bytes, Picture& out, std::string& error);
  // By the file's signature alone.
  static Format formatOf(std::string_view bytes);
};

}  // namespace od
