#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstdlib>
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
// Zeroed memory: the decoders read some state before a corrupt file has set it, and a picture
// must never show what was last on the heap.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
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

namespace {

// The JPEG decoder of the system's stb_image trusts the file's structure: a Huffman table of
// more than 256 codes overruns it, and a scan that uses a table no segment defined reads past
// its arrays. A JPEG is segments (a marker, a length) and, after each scan header, entropy-
// coded data up to the next marker; this walks all of it and refuses a file whose tables are
// malformed or missing where a scan needs them, before the decoder sees a byte.
class JpegCheck {
 public:
  explicit JpegCheck(std::string_view bytes)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

  // True when the decoder may have it; false with `why` set.
  bool ok(std::string& why) {
    std::size_t pos = 2;  // past SOI
    for (;;) {
      if (pos >= size_) return scans_ > 0 || (why = "no image data", false);
      if (data_[pos] != 0xff) return why = "no marker where one belongs", false;
      while (pos < size_ && data_[pos] == 0xff) ++pos;  // fill bytes
      if (pos >= size_) return scans_ > 0 || (why = "no image data", false);
      const unsigned char marker = data_[pos++];
      if (marker == 0xd9) return scans_ > 0 || (why = "no image data", false);  // EOI
      if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) continue;       // no length
      if (marker == 0xd8 || marker == 0x00) return why = "a second start of image", false;
      if (pos + 2 > size_) return why = "cut inside a segment", false;
      const std::size_t length = (std::size_t{data_[pos]} << 8) | data_[pos + 1];
      if (length < 2 || pos + length > size_) return why = "cut inside a segment", false;
      const unsigned char* seg = data_ + pos + 2;
      const std::size_t len = length - 2;
      pos += length;
      switch (marker) {
        case 0xc4:
          if (!huffmanTables(seg, len, why)) return false;
          break;
        case 0xc0:
        case 0xc1:
        case 0xc2:
          if (frame_) return why = "a second frame header", false;
          frame_ = true;
          progressive_ = marker == 0xc2;
          break;
        case 0xda:
          if (!scanHeader(seg, len, why)) return false;
          ++scans_;
          pos = afterEntropyData(pos);
          break;
        default:
          // The other frame kinds (lossless, arithmetic coding) are beyond the decoder.
          if ((marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return why = "an unsupported kind of JPEG", false;
          break;  // tables, restart interval, application data, comments: the decoder checks
      }
    }
  }

 private:
  bool huffmanTables(const unsigned char* seg, std::size_t len, std::string& why) {
    std::size_t at = 0;
    while (at < len) {
      if (at + 17 > len) return why = "bad Huffman table", false;
      const int kind = seg[at] >> 4, slot = seg[at] & 15;
      if (kind > 1 || slot > 3) return why = "bad Huffman table", false;
      std::size_t codes = 0;
      unsigned long next = 0;  // the next code of the canonical code, at each length
      for (int bits = 1; bits <= 16; ++bits) {
        const unsigned count = seg[at + static_cast<std::size_t>(bits)];
        codes += count;
        next += count;
        if (next > (1ul << bits)) return why = "bad Huffman code lengths", false;
        next <<= 1;
      }
      if (codes > 256 || at + 17 + codes > len) return why = "bad Huffman table", false;
      defined_[kind][slot] = true;
      at += 17 + codes;
    }
    return true;
  }

  bool scanHeader(const unsigned char* seg, std::size_t len, std::string& why) {
    if (!frame_) return why = "a scan before the frame header", false;
    if (len < 1) return why = "bad scan header", false;
    const std::size_t count = seg[0];
    if (count < 1 || count > 4 || len != 4 + 2 * count) return why = "bad scan header", false;
    const unsigned char start = seg[1 + 2 * count];
    const unsigned char approxHigh = seg[3 + 2 * count] >> 4;
    for (std::size_t i = 0; i < count; ++i) {
      const int dc = seg[2 + 2 * i] >> 4, ac = seg[2 + 2 * i] & 15;
      if (dc > 3 || ac > 3) return why = "bad scan header", false;
      // What the decoder reads in this scan: both tables in a sequential JPEG; in a progressive
      // one, the DC table in a first DC scan, the AC table in an AC scan, none in a refinement.
      const bool needsDc = !progressive_ || (start == 0 && approxHigh == 0);
      const bool needsAc = !progressive_ || start != 0;
      if ((needsDc && !defined_[0][dc]) || (needsAc && !defined_[1][ac]))
        return why = "a scan uses a Huffman table that was never defined", false;
    }
    return true;
  }

  // Where the next marker begins after the entropy-coded data at `pos`.
  std::size_t afterEntropyData(std::size_t pos) const {
    while (pos < size_) {
      if (data_[pos] != 0xff) {
        ++pos;
        continue;
      }
      if (pos + 1 >= size_) return size_;
      const unsigned char next = data_[pos + 1];
      if (next == 0x00 || (next >= 0xd0 && next <= 0xd7)) {
        pos += 2;  // a stuffed 0xff byte, or a restart marker inside the data
        continue;
      }
      if (next == 0xff) {
        ++pos;
        continue;
      }
      return pos;
    }
    return size_;
  }

  const unsigned char* data_;
  std::size_t size_;
  bool frame_ = false;
  bool progressive_ = false;
  int scans_ = 0;
  bool defined_[2][4] = {};
};

// The PNG decoder grows its buffer to whatever length a chunk claims before it reads the chunk
// (a few bytes can ask for gigabytes), and copies from a buffer it has not allocated yet when
// the first image-data chunk is empty. A PNG is chunks (length, type, data, checksum) after the
// signature: this walks them and refuses a file whose chunks claim more than it holds.
bool PngChunksFit(std::string_view bytes, std::string& why) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t pos = 8;  // past the signature
  bool imageData = false;
  while (pos + 8 <= bytes.size()) {
    const std::size_t length = (std::size_t{data[pos]} << 24) | (std::size_t{data[pos + 1]} << 16) |
                               (std::size_t{data[pos + 2]} << 8) | data[pos + 3];
    const std::string_view type(bytes.data() + pos + 4, 4);
    if (length > bytes.size() - pos - 8 || bytes.size() - pos - 8 - length < 4)
      return why = "a chunk longer than the file", false;
    if (type == "IDAT") {
      if (length == 0 && !imageData) return why = "an empty first image-data chunk", false;
      imageData = true;
    }
    if (type == "IEND") return true;
    pos += 12 + length;
  }
  return true;  // cut short: the decoder says so
}

}  // namespace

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
  const bool jpeg = formatOf(bytes) == Format::Jpeg;
  std::string why;
  // The JPEG header is read through the same table code as the rest: checked before it.
  if (jpeg && !JpegCheck(bytes).ok(why)) {
    error = "picture could not be decoded: " + why;
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Only the header: an absurd size is refused before any memory is spent on it.
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    const char* reason = stbi_failure_reason();
    error = std::string("not an image: ") + (reason ? reason : "unknown format");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "picture refused: " + std::to_string(w) + "x" + std::to_string(h) + " is over " +
            std::to_string(kMaxSide) + " pixels a side";
    return false;
  }
  if (!jpeg && !PngChunksFit(bytes, why)) {
    error = "picture could not be decoded: " + why;
    return false;
  }
  // stb gives rows top to bottom; textures go bottom to top. The flag is this thread's own.
  stbi_set_flip_vertically_on_load_thread(1);
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, len, &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = std::string("picture could not be decoded: ") + (reason ? reason : "unknown error");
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
