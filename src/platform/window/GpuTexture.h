#pragma once
#include <cstdint>

namespace od {

// One OpenGL 2D texture. RGBA8 pictures come with rows bottom to top (the engine's picture
// convention), which is also what GL expects, so nothing is flipped on upload.
class GpuTexture {
 public:
  GpuTexture() = default;
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  void uploadRgba(int width, int height, const std::uint8_t* rgba, bool smooth = true);
  // One channel (glyph coverage); the UI shader reads it from .r.
  void uploadRed(int width, int height, const std::uint8_t* pixels);
  // Replaces a block of a one-channel texture made by uploadRed.
  void updateRed(int x, int y, int width, int height, const std::uint8_t* pixels);

  void bind(int unit) const;
  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void create(bool smooth);
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace od
