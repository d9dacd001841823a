#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace od::test {
namespace {

// A monospaced font: every glyph 10 px wide, lines 20 px apart.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayout::Metrics mono{16.f, 20.f, [](char32_t) { return 10.f; }};
  TextLayout t;

  std::vector<std::u32string> lines(const std::string& text, float width, bool wrap = true) {
    t.layout(text, mono, {width, 200.f}, wrap);
    return t.lineTexts();
  }
};

TEST_F(TextLayoutTest, LongInstructionWrapsInsideItsBox) {
  const std::string instruction =
      "Go to the marked checkpoint near the police station and press the interact button";
  const glm::vec2 box{300.f, 200.f};
  t.layout(instruction, mono, box);
  ASSERT_GT(t.lines().size(), 1u);
  for (const TextLayout::Glyph& g : t.glyphs()) {
    EXPECT_GE(g.pen.x, 0.f);
    EXPECT_LE(g.pen.x + 10.f, box.x) << "glyph on line " << g.line;
  }
  EXPECT_LE(t.extent().x, box.x);
  EXPECT_LE(t.extent().y, box.y);
  // Only the spaces that broke the lines are dropped: every word is still there, in order.
  std::u32string joined;
  for (const auto& l : t.lineTexts()) joined += (joined.empty() ? U"" : U" ") + l;
  EXPECT_EQ(joined, TextLayout::decodeUtf8(instruction));
}

TEST_F(TextLayoutTest, BreaksAtSpacesNewlinesAndInsideOverlongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::u32string> expected;
  };
  const Case cases[] = {
      {"one two three", 80.f, {U"one two", U"three"}},
      {"one two three", 1000.f, {U"one two three"}},
      {"one\ntwo", 1000.f, {U"one", U"two"}},
      {"a\n\nb", 1000.f, {U"a", U"", U"b"}},
      {"abcdefghij", 40.f, {U"abcd", U"efgh", U"ij"}},
      {"hi abcdefghij", 40.f, {U"hi", U"abcd", U"efgh", U"ij"}},
      {"trailing   ", 80.f, {U"trailing"}},
      {"x", 1.f, {U"x"}},  // a box narrower than one glyph still shows it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lines(c.text, c.width), c.expected);
  }
  EXPECT_EQ(lines("one two three", 40.f, /*wrap=*/false),
            std::vector<std::u32string>{U"one two three"});
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  struct Case {
    int alignment;  // as Text::alignment
    float x, top;   // first glyph of the 30 px wide, 20 px tall label "abc" in a 100 x 60 box
  };
  const Case cases[] = {
      {0, 0.f, 0.f},   {2, 70.f, 0.f},  {4, 35.f, 20.f}, {3, 0.f, 20.f},   {6, 0.f, 40.f},
      {8, 70.f, 40.f}, {7, 35.f, 40.f}, {9, 35.f, 20.f}, {-1, 35.f, 20.f},  // out of range: middle
                                                                            // centre, as Text reads
                                                                            // it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    TextLayout::HAlign h{};
    TextLayout::VAlign v{};
    TextLayout::fromAlignment(c.alignment, h, v);
    t.layout("abc", mono, {100.f, 60.f}, true, h, v);
    ASSERT_EQ(t.glyphs().size(), 3u);
    EXPECT_FLOAT_EQ(t.glyphs()[0].pen.x, c.x);
    EXPECT_FLOAT_EQ(t.glyphs()[0].pen.y, c.top + 16.f);
    EXPECT_FLOAT_EQ(t.glyphs()[2].pen.x, c.x + 20.f);
  }
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(TextLayout::decodeUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x93"),
            (std::u32string{U'C', U'a', U'f', 0xE9, U' ', 0x20AC, U' ', 0x1F693}));
  // Lone continuation byte, overlong '/', a surrogate, a sequence cut short at the end.
  EXPECT_EQ(TextLayout::decodeUtf8("a\x80"
                                   "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(TextLayout::decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(TextLayout::decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(TextLayout::decodeUtf8("ok\xE2\x82"), (std::u32string{U'o', U'k', 0xFFFD, 0xFFFD}));
  // Wrapping counts letters, not bytes: four two-byte letters fit a 40 px line.
  EXPECT_EQ(lines("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 40.f),
            std::vector<std::u32string>{std::u32string(4, 0xE9)});
}

}  // namespace
}  // namespace od::test
