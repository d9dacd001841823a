/*
 * Turns a UTF-8 label into positioned glyphs in three passes: decode to code points, break into
 * line strings, then place each line by the alignment. The breaking pass and the placing pass use
 * the same advances and kerning, so a line that was measured to fit is also drawn at that width.
 * Each call to layout replaces the glyphs, lines and extent of the one before.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace od {

namespace {
bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}
// Length without the trailing spaces, 0 for a string of spaces alone. Layout also uses it to ask
// whether a line holds a letter yet.
std::size_t trimmedEnd(const std::u32string& s) {
  std::size_t n = s.size();
  while (n > 0 && isSpace(s[n - 1])) --n;
  return n;
}
}  // namespace

void TextLayout::fromAlignment(int alignment, HAlign& h, VAlign& v) {
  // The casts rely on the enumerators' order: 5 gives column 5 % 3 = 2, Right, and row 5 / 3 = 1,
  // Middle.
  if (alignment < 0 || alignment > 8) alignment = 4;
  h = static_cast<HAlign>(alignment % 3);
  v = static_cast<VAlign>(alignment / 3);
}

std::u32string TextLayout::decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char b = s[i];
    // Continuation bytes that the lead byte announces; -1 for a byte that cannot start a sequence.
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= n)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = s[i + static_cast<std::size_t>(k)];
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for each length. C0 80 would decode to 0, below 0x80, so the
    // overlong form is refused.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips one byte, not the whole sequence, so good bytes after a broken lead survive: E2 41
      // 42 gives U+FFFD, A, B.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void TextLayout::layout(std::string_view utf8, const Metrics& metrics, glm::vec2 box, bool wrap,
                        HAlign h, VAlign v) {
  glyphs_.clear();
  lines_.clear();
  extent_ = {0.f, 0.f};
  std::u32string text = decodeUtf8(utf8);
  if (text.empty()) return;

  // An infinite limit switches wrapping off without a separate path, also for a box with no width.
  const float maxWidth = wrap && box.x > 0.f ? box.x : std::numeric_limits<float>::infinity();
  auto width = [&](const std::u32string& s) {
    float w = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (metrics.advance) w += metrics.advance(s[i]);
      if (i > 0 && metrics.kerning) w += metrics.kerning(s[i - 1], s[i]);
    }
    return w;
  };

  std::vector<std::u32string> broken;
  auto emit = [&](const std::u32string& s) { broken.push_back(s.substr(0, trimmedEnd(s))); };
  // A run of letters wider than the box: as many letters per line as fit, at least one.
  auto splitLong = [&](std::u32string& line) {
    while (line.size() > 1 && width(line) > maxWidth) {
      std::size_t fit = 1;
      while (fit < line.size() && width(line.substr(0, fit + 1)) <= maxWidth) ++fit;
      emit(line.substr(0, fit));
      line.erase(0, fit);
    }
  };

  std::u32string line;
  std::size_t breakAt = std::u32string::npos;  // a space after some letters of this line
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      emit(line);
      line.clear();
      breakAt = std::u32string::npos;
      continue;
    }
    if (isSpace(c)) {
      // Spaces may hang past the edge; they only mark where the line may break.
      if (trimmedEnd(line) > 0) breakAt = line.size();
      line.push_back(c);
      continue;
    }
    line.push_back(c);
    // A lone letter stays on its line even when it is wider than the box; otherwise the line
    // before it would come out empty.
    if (width(line) <= maxWidth || trimmedEnd(line) <= 1) continue;
    if (breakAt != std::u32string::npos) {
      // With room for five unit-wide letters, "ab cde" overflows at e with breakAt 2: "ab" is
      // emitted and "cde" carries on as the new line.
      std::u32string rest = line.substr(breakAt);
      std::size_t lead = 0;
      while (lead < rest.size() && isSpace(rest[lead])) ++lead;
      emit(line.substr(0, breakAt));
      line = rest.substr(lead);
      breakAt = std::u32string::npos;
      splitLong(line);
    } else {
      // No space to break at, so the letter that overflowed starts the next line.
      line.pop_back();
      emit(line);
      line.assign(1, c);
    }
  }
  // Runs even for an empty line, so "a\n" makes two lines.
  emit(line);

  const float lineHeight = metrics.lineHeight;
  const float total = lineHeight * static_cast<float>(broken.size());
  // Text taller than the box overflows it: three lines of 20 in a height of 40 start at -10 for
  // Middle and at -20 for Bottom.
  float top = v == VAlign::Top ? 0.f : v == VAlign::Middle ? (box.y - total) * 0.5f : box.y - total;
  for (std::size_t li = 0; li < broken.size(); ++li) {
    const std::u32string& s = broken[li];
    Line out;
    out.first = glyphs_.size();
    out.count = s.size();
    out.width = width(s);
    out.top = top + lineHeight * static_cast<float>(li);
    float x = h == HAlign::Left     ? 0.f
              : h == HAlign::Center ? (box.x - out.width) * 0.5f
                                    : box.x - out.width;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Kerning moves the pen before the glyph is placed and the advance after it, which adds up
      // to the measured width.
      if (i > 0 && metrics.kerning) x += metrics.kerning(s[i - 1], s[i]);
      glyphs_.push_back({s[i], {x, out.top + metrics.ascent}, static_cast<int>(li)});
      if (metrics.advance) x += metrics.advance(s[i]);
    }
    extent_.x = std::max(extent_.x, out.width);
    lines_.push_back(out);
  }
  extent_.y = total;
}

std::vector<std::u32string> TextLayout::lineTexts() const {
  std::vector<std::u32string> out;
  for (const Line& l : lines_) {
    std::u32string s;
    for (std::size_t i = 0; i < l.count; ++i) s.push_back(glyphs_[l.first + i].codepoint);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace od
