#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace od {

// Laid-out labels kept from frame to frame, so text is laid out (and its glyphs looked up) only
// when it changed: its characters, pixel size, alignment, wrapping, box size or the font's atlas
// (whose reset moves every glyph). A box that only moved keeps its layout: glyphs are kept
// relative to the box's top-left corner and placed when drawn. GL-free, so it is tested headless.
//
// Each label belongs to an owner (any stable address: a Text component, a tool's slot); the
// address is never followed, and a new label at a freed owner's address is told apart by its
// key. A label not drawn for kKeepFrames frames is forgotten.
class TextLayoutCache {
 public:
  static constexpr int kKeepFrames = 120;

  // One glyph's quad: the pen from the box's top-left corner (y down) and the glyph's bitmap
  // offset from the pen, kept apart so a draw adds them in the same order as a fresh layout.
  struct Glyph {
    glm::vec2 pen{0.f};
    glm::vec2 offset{0.f};
    glm::vec2 size{0.f};
    glm::vec2 uv0{0.f}, uv1{0.f};
  };
  struct Key {
    std::string_view text;
    glm::vec2 box{0.f};  // width and height
    int pixels = 0;
    int alignment = 0;
    bool wrap = true;
    std::uint64_t fontGeneration = 0;
  };

  // The owner's glyphs for this key. `layout(glyphs)` fills them afresh only when the key
  // differs from the one they were made for, and returns the font generation they belong to
  // (laying out may fill the atlas, which then starts over): a later key must carry that one.
  template <class Layout>
  const std::vector<Glyph>& glyphs(const void* owner, const Key& key, Layout&& layout) {
    Entry& e = entries_[owner];
    e.lastUsed = frame_;
    if (e.valid && e.generation == key.fontGeneration && e.pixels == key.pixels &&
        e.alignment == key.alignment && e.wrap == key.wrap && e.box == key.box &&
        e.text == key.text)
      return e.glyphs;
    e.glyphs.clear();
    e.generation = layout(e.glyphs);
    ++layouts_;
    e.text.assign(key.text);
    e.box = key.box;
    e.pixels = key.pixels;
    e.alignment = key.alignment;
    e.wrap = key.wrap;
    e.valid = true;
    return e.glyphs;
  }

  // Once a frame, after drawing: forgets the labels not drawn for a while.
  void endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
      it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
  }

  std::size_t size() const { return entries_.size(); }
  // How many layouts were made so far: what the cache saves is the difference to the draws.
  std::uint64_t layouts() const { return layouts_; }

 private:
  struct Entry {
    std::string text;
    glm::vec2 box{0.f};
    int pixels = 0;
    int alignment = 0;
    bool wrap = true;
    std::uint64_t generation = 0;
    bool valid = false;
    std::uint64_t lastUsed = 0;
    std::vector<Glyph> glyphs;
  };
  std::unordered_map<const void*, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t layouts_ = 0;
};

}  // namespace od
