#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/TextLayout.h"
#include "platform/window/GpuTexture.h"

namespace od {

// A TrueType font (stb_truetype) with its glyphs rasterised on demand into one coverage atlas.
// When the atlas is full it starts over; generation() tells the renderer that glyphs it looked
// up before are gone.
class Font {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 200;

  struct Glyph {
    float advance = 0.f;
    glm::vec2 offset{0.f};  // bitmap's top-left from the pen, y down
    glm::vec2 size{0.f};    // bitmap size in pixels
    glm::vec2 uv0{0.f}, uv1{0.f};
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool load(const std::string& file, std::string& error);
  bool loaded() const { return !data_.empty(); }

  static int clampPixels(float size);
  TextLayout::Metrics metrics(int pixels);
  const Glyph& glyph(char32_t codepoint, int pixels);

  // Uploads what was rasterised since the last call.
  const GpuTexture& atlas();
  std::uint64_t generation() const { return generation_; }

 private:
  struct Info;
  float scale(int pixels) const;
  void reset();

  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  GpuTexture texture_;
  bool dirty_ = true;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  std::uint64_t generation_ = 0;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace od
