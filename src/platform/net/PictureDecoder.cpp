#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstring>
#include <memory>

// stb_image is built here, in this file alone and with its functions private to it, for the
// two formats a promotion picture may have. The library decodes far more (GIF, BMP, PSD, TGA,
// HDR, PNM), and those decoders are code that a server we do not control could reach: a 16-bit
// PNM header crashed it. Built here it is also instrumented with the rest of the game when
// fuzzing, unlike the system's copy.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// A bound inside the decoders too; the header check below refuses far less with a clearer word.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace od {

static_assert(STBI_MAX_DIMENSIONS >= PictureDecoder::kMaxSide);

PictureDecoder::Format PictureDecoder::formatOf(std::string_view bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
  auto startsWith = [&](const unsigned char* sig, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
  };
  if (startsWith(kPng, sizeof kPng)) return Format::Png;
  if (startsWith(kJpeg, sizeof kJpeg)) return Format::Jpeg;
  return Format::Other;
}

bool PictureDecoder::decode(std::string_view bytes, Picture& out, std::string& error) {
  out = {};
  if (bytes.empty()) {
    error = "not an image: no data";
    return false;
  }
  if (bytes.size() > kMaxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "not an image: more than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  // The signature first: whatever else the bytes may be, they never reach a decoder.
  if (formatOf(bytes) == Format::Other) {
    error = "not an image: neither PNG nor JPEG";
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
  // stb gives rows top to bottom; textures go bottom to top. The flag is this thread's own.
  stbi_set_flip_vertically_on_load_thread(1);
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
  out.width = w;
  out.height = h;
  const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  out.rgba.assign(pixels.get(), pixels.get() + size);
  return true;
}

}  // namespace od
