#pragma once
// Small picture files made in memory for the picture and promotion tests.
#include <cstdint>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace od::test {

// A width x height picture of one colour, except the top-left pixel, which is `corner`, so a
// test can tell the rows' order; written by one of stb's writers.
enum class PictureFormat { Png, Jpeg, Bmp, Tga };
inline std::string SolidPicture(PictureFormat format, int width, int height, std::uint8_t r,
                                std::uint8_t g, std::uint8_t b, std::uint8_t corner = 0) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  if (!px.empty()) px[0] = corner;
  std::string out;
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
  };
  switch (format) {
    case PictureFormat::Png:
      stbi_write_png_to_func(sink, &out, width, height, 4, px.data(), width * 4);
      break;
    case PictureFormat::Jpeg:
      stbi_write_jpg_to_func(sink, &out, width, height, 4, px.data(), 95);
      break;
    case PictureFormat::Bmp:
      stbi_write_bmp_to_func(sink, &out, width, height, 4, px.data());
      break;
    case PictureFormat::Tga:
      stbi_write_tga_to_func(sink, &out, width, height, 4, px.data());
      break;
  }
  return out;
}

inline std::string SolidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            std::uint8_t corner = 0) {
  return SolidPicture(PictureFormat::Png, width, height, r, g, b, corner);
}

}  // namespace od::test
