#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/TextLayoutCache.h"

namespace od::test {
namespace {

using Key = TextLayoutCache::Key;
using Glyph = TextLayoutCache::Glyph;

// A stand-in layout: one glyph per character, its pen at the character's index, and a count of
// the layouts made.
class TextLayoutCacheTest : public ::testing::Test {
 protected:
  TextLayoutCache cache;
  int layouts = 0;
  std::uint64_t generationAfter = 0;  // what a layout leaves the font at; 0: unchanged

  const std::vector<Glyph>& draw(const void* owner, const Key& key) {
    return cache.glyphs(owner, key, [&](std::vector<Glyph>& out) {
      ++layouts;
      for (std::size_t i = 0; i < key.text.size(); ++i)
        out.push_back({{static_cast<float>(i), 0.f}, {0.f, 0.f}, {1.f, 1.f}, {}, {}});
      return generationAfter ? generationAfter : key.fontGeneration;
    });
  }
};

const Key kBase{"Pause", {200.f, 60.f}, 24, 4, true, 1};

TEST_F(TextLayoutCacheTest, LabelIsLaidOutAgainOnlyWhenWhatShapesItChanged) {
  struct Case {
    const char* what;
    std::function<void(Key&, std::string&)> change;
    bool layout;
  };
  const Case cases[] = {
      {"nothing", [](Key&, std::string&) {}, false},
      {"the text", [](Key&, std::string& text) { text = "Play"; }, true},
      {"the text, same length", [](Key&, std::string& text) { text = "Pausa"; }, true},
      {"the box's width", [](Key& k, std::string&) { k.box.x = 180.f; }, true},
      {"the box's height", [](Key& k, std::string&) { k.box.y = 40.f; }, true},
      {"the pixel size", [](Key& k, std::string&) { k.pixels = 30; }, true},
      {"the alignment", [](Key& k, std::string&) { k.alignment = 0; }, true},
      {"the wrapping", [](Key& k, std::string&) { k.wrap = false; }, true},
      {"the font's atlas", [](Key& k, std::string&) { k.fontGeneration = 2; }, true},
  };
  const int owner = 0;
  for (const Case& c : cases) {
    std::string text(kBase.text);
    Key key = kBase;
    draw(&owner, key);  // the base label, laid out if the last case left another
    const int before = layouts;
    c.change(key, text);
    key.text = text;
    const std::vector<Glyph>& glyphs = draw(&owner, key);
    EXPECT_EQ(layouts - before, c.layout ? 1 : 0) << c.what;
    EXPECT_EQ(glyphs.size(), text.size()) << c.what;
    draw(&owner, key);
    EXPECT_EQ(layouts - before, c.layout ? 1 : 0) << "drawn again after " << c.what;
  }
  EXPECT_EQ(cache.layouts(), static_cast<std::uint64_t>(layouts));
}

TEST_F(TextLayoutCacheTest, OwnersKeepTheirOwnLabels) {
  const int a = 0, b = 0;
  draw(&a, kBase);
  Key other = kBase;
  other.text = "Resume";
  EXPECT_EQ(draw(&b, other).size(), 6u);
  EXPECT_EQ(draw(&a, kBase).size(), 5u);
  EXPECT_EQ(draw(&b, other).size(), 6u);
  EXPECT_EQ(layouts, 2);
  // A text whose text object moved (a freed address reused) is told apart by its key.
  EXPECT_EQ(draw(&a, other).size(), 6u);
  EXPECT_EQ(layouts, 3);
}

TEST_F(TextLayoutCacheTest, LayoutThatRestartsTheAtlasIsKeptUnderTheNewGeneration) {
  const int owner = 0;
  generationAfter = 2;  // the atlas filled up while this label was rasterised
  draw(&owner, kBase);
  generationAfter = 0;
  draw(&owner, kBase);  // the font is at 2 now, the key still says 1
  EXPECT_EQ(layouts, 2);
  Key now = kBase;
  now.fontGeneration = 2;
  draw(&owner, now);
  draw(&owner, now);
  EXPECT_EQ(layouts, 3);
}

TEST_F(TextLayoutCacheTest, LabelsNotDrawnForAWhileAreForgotten) {
  const int shown = 0, hidden = 0;
  draw(&shown, kBase);
  draw(&hidden, kBase);
  for (int i = 0; i < TextLayoutCache::kKeepFrames; ++i) {
    draw(&shown, kBase);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 2u);  // just within the time kept
  draw(&shown, kBase);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
  draw(&hidden, kBase);  // comes back: laid out afresh
  EXPECT_EQ(layouts, 3);
}

}  // namespace
}  // namespace od::test
