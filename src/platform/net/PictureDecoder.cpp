#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstring>
#include <memory>

#include <stb_image.h>

namespace od {

bool PictureDecoder::decode(std::string_view bytes, Picture& out, std::string& error) {
  out = {};
  if (bytes.empty()) {
    error = "not an image: no data";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "not an image: too much data";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Only the header: an absurd size is refused before any memory is spent on it.
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    error = std::string("not an image: ") + (why ? why : "unknown format");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "picture refused: " + std::to_string(w) + "x" + std::to_string(h) + " is over " +
            std::to_string(kMaxSide) + " pixels a side";
    return false;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, len, &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = std::string("picture could not be decoded: ") + (why ? why : "unknown error");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "picture refused: size changed while decoding";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  out.width = w;
  out.height = h;
  out.rgba.resize(row * static_cast<std::size_t>(h));
  // stb gives rows top to bottom; textures go bottom to top.
  for (int y = 0; y < h; ++y)
    std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(h - 1 - y),
                pixels.get() + row * static_cast<std::size_t>(y), row);
  return true;
}

}  // namespace od
