#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace od {

// Lays a UTF-8 label out in a box: decodes it, breaks it into lines at spaces (a word wider
// than the box is split between letters, a '\n' always breaks) and aligns the lines. Font-free,
// so it runs headless: the font's advances come in through Metrics. Coordinates are pixels
// from the box's top-left corner, y growing downwards.
class TextLayout {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  struct Metrics {
    float ascent = 0.f;                                          // baseline below the line's top
    float lineHeight = 0.f;                                      // baseline to baseline
    std::function<float(char32_t)> advance;                      // pen advance of one glyph
    std::function<float(char32_t, char32_t)> kerning = nullptr;  // optional, between two glyphs
  };
  struct Glyph {
    char32_t codepoint;
    glm::vec2 pen;  // x of the glyph's origin and y of its baseline
    int line;
  };
  struct Line {
    std::size_t first = 0, count = 0;  // glyph range (spaces that broke the line are dropped)
    float width = 0.f;
    float top = 0.f;
  };

  // Text::alignment (0..8: rows upper, middle, lower; columns left, center, right) split into
  // its two parts; anything outside 0..8 is the middle centre.
  static void fromAlignment(int alignment, HAlign& h, VAlign& v);
  // Invalid or truncated sequences become U+FFFD, one per bad byte.
  static std::u32string decodeUtf8(std::string_view text);

  // wrap false keeps each paragraph on one line, however wide.
  void layout(std::string_view utf8, const Metrics& metrics, glm::vec2 box, bool wrap = true,
              HAlign h = HAlign::Left, VAlign v = VAlign::Top);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }
  // The widest line and the height of all lines.
  glm::vec2 extent() const { return extent_; }
  // Each line's text again, for tests and tools.
  std::vector<std::u32string> lineTexts() const;

 private:
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  glm::vec2 extent_{0.f};
};

}  // namespace od
