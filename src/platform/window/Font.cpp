/*
 * Loads a font file and packs glyph bitmaps into a single-channel atlas as they are first asked
 * for. glyph() does the work: it looks in glyphs_, and on a miss rasterises into pixels_ at the
 * pen, which fills rows from left to right and top to bottom. atlas() later sends the pixels to
 * the GPU if anything changed, so look up the glyphs of a draw before calling it.
 */
#include "platform/window/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace od {

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font() : info_(std::make_unique<Info>()) {}
Font::~Font() = default;

bool Font::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the font " + file;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // An empty file gets -1 here, so stb_truetype is never handed a null buffer.
  int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->font, data.data(), offset)) {
    error = "not a TrueType font: " + file;
    return false;
  }
  data_ = std::move(data);
  // InitFont keeps a pointer into the buffer: point it at the kept copy.
  stbtt_InitFont(&info_->font, data_.data(), offset);
  // These are unscaled font units; metrics() multiplies them by the scale of the wanted size.
  stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  reset();
  return true;
}

// Rounds before clamping: 15.6 gives 16, 1 gives 4 and 500 gives 200.
int Font::clampPixels(float size) {
  if (!std::isfinite(size)) return kMinPixels;
  return std::clamp(static_cast<int>(std::lround(size)), kMinPixels, kMaxPixels);
}

float Font::scale(int pixels) const {
  return stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixels));
}

TextLayout::Metrics Font::metrics(int pixels) {
  TextLayout::Metrics m;
  if (!loaded()) return m;
  float s = scale(pixels);
  m.ascent = static_cast<float>(ascent_) * s;
  // Descent is normally negative, so subtracting it adds height: 800, -200 and a gap of 90 at
  // scale 0.02 make 21.8 pixels.
  m.lineHeight = static_cast<float>(ascent_ - descent_ + lineGap_) * s;
  // The callbacks hold this font, which must outlive them. Measuring also rasterises, so layout
  // alone can fill the atlas and raise generation_.
  m.advance = [this, pixels](char32_t c) { return glyph(c, pixels).advance; };
  m.kerning = [this, s](char32_t a, char32_t b) {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a),
                                                            static_cast<int>(b))) *
           s;
  };
  return m;
}

void Font::reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  dirty_ = true;
  ++generation_;
}

// The returned reference points into glyphs_: adding glyphs leaves it valid, but a reset() ends
// it, so copy what must outlast another lookup.
const Font::Glyph& Font::glyph(char32_t codepoint, int pixels) {
  auto key = std::make_pair(codepoint, pixels);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (!loaded()) return glyphs_[key] = g;

  float s = scale(pixels);
  // A character the font lacks gives index 0, the font's missing-glyph shape.
  int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * s;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, index, s, s, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // A blank glyph such as a space, or one too big for the atlas, keeps its advance but has zero
  // size.
  if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
    // With penX_ 1000 and w 30, 1031 passes 1024, so a new row starts; after a row 20 high, penY_
    // goes from 1 to 22.
    if (penX_ + w + 1 > kAtlasSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
      // Full: start over. Glyphs handed out earlier keep their uvs but those now point at
      // nothing, which is what generation() warns about.
      reset();
      // Recurses once at most: the size check above ensures that the glyph fits an empty atlas.
      return glyph(codepoint, pixels);
    }
    stbtt_MakeGlyphBitmap(&info_->font, pixels_.data() + penY_ * kAtlasSize + penX_, w, h,
                          kAtlasSize, s, s, index);
    // The atlas is stored top row first, so v grows downwards like the bitmap.
    const float inv = 1.f / static_cast<float>(kAtlasSize);
    g.uv0 = {static_cast<float>(penX_) * inv, static_cast<float>(penY_) * inv};
    g.uv1 = {static_cast<float>(penX_ + w) * inv, static_cast<float>(penY_ + h) * inv};
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    dirty_ = true;
  }
  return glyphs_[key] = g;
}

const GpuTexture& Font::atlas() {
  if (dirty_ && loaded()) {
    texture_.uploadRed(kAtlasSize, kAtlasSize, pixels_.data());
    dirty_ = false;
  }
  return texture_;
}

}  // namespace od
