/*
 * Copies the back buffer into memory, turns the rows upright and writes them out as an opaque RGBA
 * PNG.
 */
#include "platform/window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace od {

bool Screenshot::capture(glm::ivec2 size, const std::string& file, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels to capture";
    return false;
  }
  const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> pixels(w * h * 4);
  // Four-byte pixels make every row a multiple of 4 bytes, so GL adds no padding and w * h * 4
  // bytes hold the image exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top, a PNG's top to bottom; the window itself is opaque.
  std::vector<std::uint8_t> image(pixels.size());
  // With h = 3, image row 0 takes GL row 2 and row 2 takes GL row 0.
  for (std::size_t y = 0; y < h; ++y)
    std::memcpy(&image[y * w * 4], &pixels[(h - 1 - y) * w * 4], w * 4);
  for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  if (!stbi_write_png(file.c_str(), size.x, size.y, 4, image.data(), size.x * 4)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace od
