/*
 * Turns UI elements into textured, coloured triangles and sends them to OpenGL in batches.
 * Everything drawn ends up in quad(), which collects vertices until the texture or the coverage
 * mode changes; flush() then uploads and draws what has gathered. Drawing therefore has to happen
 * between begin(), which sets the GL state and empties the batch, and end(), which sends the last
 * one. Text takes its glyph positions from the layout cache and its pixels from the font's atlas.
 * Paint order is call order, since there is no depth test.
 */
#include "platform/window/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/window/Font.h"
#include "platform/window/TextureCache.h"

namespace od {

namespace {
// Drawn by scripts/make_ui_assets.py.
const char* const kFocusRingPicture = "ui/focus_ring.png";
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";
// With uCoverage at 1 the texture's red channel is taken as opacity over white, so a glyph takes
// its colour purely from the vertices. Otherwise the texel is multiplied by the vertex colour as
// it is.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";
}  // namespace

UIRenderer::~UIRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array remembers both the attribute layout and the buffer it reads from, so flush()
// can refill that buffer without describing the attributes again. When the program fails to build,
// nothing else has been created and the ids stay 0.
bool UIRenderer::init(const char* glslHeader, std::string& error) {
  if (!program_.build(glslHeader, kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void UIRenderer::begin(glm::ivec2 drawable) {
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending keeps an opaque target opaque: a source alpha of
  // 0.5 over 1 gives 0.5 + 0.5 * 1 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uProjection", glm::ortho(0.f, static_cast<float>(drawable.x), 0.f,
                                         static_cast<float>(drawable.y), -1.f, 1.f));
  // Texture unit 0 is the one flush() binds to.
  program_.set("uTexture", 0);
  // With no batch texture set, the first quad is sure to differ from it and records its own
  // texture and mode.
  batchTexture_ = nullptr;
  batch_.clear();
  nextToolText_ = 0;
}

// Depth testing and face culling, switched off in begin(), are left off here.
void UIRenderer::end() {
  flush();
  glDisable(GL_BLEND);
}

void UIRenderer::draw(const Scene& scene, const UISystem& ui, glm::ivec2 drawable) {
  // Counted from here and not from begin(), so batches drawn by a later begin() and end() pair add
  // to the same total until the next draw().
  drawCalls_ = 0;
  begin(drawable);
  ui.visitDrawList(scene, [this](const UISystem::DrawItem& item) { drawItem(item); });
  // Last, so nothing hides it: the focus is only ever on a control nothing covers.
  if (const auto ring = ui.focusRing()) focusRing(*ring);
  end();
  layouts_.endFrame();
}

void UIRenderer::drawItem(const UISystem::DrawItem& item) {
  // The tint multiplies all four channels and the group alpha only the last: a colour alpha of 1
  // with a tint alpha of 0.5 and an item alpha of 0.5 ends at 0.25.
  auto shade = [&](glm::vec4 c) {
    c *= item.tint;
    c.w *= item.alpha;
    return c;
  };
  if (item.image) {
    const GpuTexture* t = textures_.file(item.image->sprite.path);
    quad(item.rect, {0, 0}, {1, 1}, shade(item.image->color), t ? *t : textures_.white(), false);
  }
  if (item.rawImage) {
    // Runtime pixels win over the file path, and plain white stands in when neither gives a
    // texture, so the element still shows its colour.
    const GpuTexture* t = textures_.pixels(*item.rawImage);
    if (!t) t = textures_.file(item.rawImage->texture.path);
    quad(item.rect, {0, 0}, {1, 1}, shade(item.rawImage->color), t ? *t : textures_.white(), false);
  }
  if (item.text && !item.text->text.empty())
    drawText(item.text, item.text->text, item.rect, item.text->fontSize * item.scale,
             shade(item.text->color), item.text->alignmentOrDefault(), item.text->wrap);
}

void UIRenderer::focusRing(const UISystem::FocusRing& ring) {
  // ui/focus_ring.png in nine slices: its rounded corners at their own size, the middle row and
  // column stretched, so the ring hugs a button of any size. It sits just outside the control.
  const GpuTexture* texture = textures_.file(kFocusRingPicture);
  if (!texture) return;
  const float s = std::max(ring.scale, 0.5f);
  const float grow = std::round(8.f * s);
  const UIRect r{ring.rect.x - grow, ring.rect.y - grow, ring.rect.width + 2.f * grow,
                 ring.rect.height + 2.f * grow};
  // The corner size is capped at half the ring so opposite corners never overlap. At scale 1 a
  // control of 100 by 20 gives a ring of 116 by 36 and corners of min(32, 58, 18) = 18; the middle
  // row then has no height and quad() drops it.
  const float k = std::min({std::round(32.f * s), r.width * 0.5f, r.height * 0.5f});
  const float xs[4] = {r.x, r.x + k, r.x + r.width - k, r.x + r.width};
  const float ys[4] = {r.y, r.y + k, r.y + r.height - k, r.y + r.height};
  // The repeated 0.5 makes the middle slices sample one line through the picture's centre, which
  // can be stretched without distortion.
  const float uv[4] = {0.f, 0.5f, 0.5f, 1.f};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;  // clear inside
      quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {uv[i], uv[j]},
           {uv[i + 1], uv[j + 1]}, {1.f, 1.f, 1.f, 1.f}, *texture, false);
    }
}

void UIRenderer::rect(const UIRect& r, const glm::vec4& color) {
  quad(r, {0, 0}, {1, 1}, color, textures_.white(), false);
}

void UIRenderer::text(std::string_view utf8, const UIRect& box, float size, const glm::vec4& color,
                      int alignment, bool wrap) {
  // The slot is picked by call order, wrapping after kToolTexts: the 17th text since begin()
  // shares the first one's slot, and the two would then lay each other out anew if they differ.
  drawText(&toolTexts_[nextToolText_++ % kToolTexts], utf8, box, size, color, alignment, wrap);
}

void UIRenderer::drawText(const void* owner, std::string_view utf8, const UIRect& box, float size,
                          const glm::vec4& color, int alignment, bool wrap) {
  // Invisible text returns before the cache is asked, so a label that stays fully faded ages there
  // and is eventually forgotten.
  if (!font_.loaded() || color.w <= 0.f) return;
  const int pixels = Font::clampPixels(size);
  const std::uint64_t before = font_.generation();
  const TextLayoutCache::Key key{utf8, {box.width, box.height}, pixels, alignment, wrap, before};
  const std::vector<TextLayoutCache::Glyph>& glyphs =
      layouts_.glyphs(owner, key, [&](std::vector<TextLayoutCache::Glyph>& out) {
        TextLayout::HAlign h{};
        TextLayout::VAlign v{};
        TextLayout::fromAlignment(alignment, h, v);
        // Laying out rasterises the glyphs; if the atlas filled up and started over on the way,
        // the second pass finds them all in the fresh atlas.
        for (int attempt = 0; attempt < 2; ++attempt) {
          const std::uint64_t generation = font_.generation();
          layout_.layout(utf8, font_.metrics(pixels), {box.width, box.height}, wrap, h, v);
          for (const TextLayout::Glyph& g : layout_.glyphs()) font_.glyph(g.codepoint, pixels);
          if (font_.generation() == generation) break;
        }
        for (const TextLayout::Glyph& g : layout_.glyphs()) {
          const Font::Glyph& fg = font_.glyph(g.codepoint, pixels);
          // Glyphs without a width, such as a space, have already moved the pen in the layout and
          // need no quad.
          if (fg.size.x > 0.f) out.push_back({g.pen, fg.offset, fg.size, fg.uv0, fg.uv1});
        }
        // This may be newer than the generation in the key. Storing it lets the next frame's key
        // match instead of forcing another layout.
        return font_.generation();
      });
  // Glyphs already batched belong to the atlas as the GPU still has it: draw them before a
  // cleared atlas replaces it.
  if (font_.generation() != before) flush();
  const GpuTexture& atlas = font_.atlas();
  // Layout measures down from the box's top while the screen's y goes up. With a box at y 100 and
  // 40 high, top is 140; a pen at 10 and an offset of 2 put the glyph's top at 128, and a 12 pixel
  // glyph starts at 116.
  const float top = box.y + box.height;
  for (const TextLayoutCache::Glyph& g : glyphs) {
    // Whole pixels keep glyph bitmaps aligned with the screen's pixels, so they stay sharp.
    float x = std::round(box.x + g.pen.x + g.offset.x);
    float yTop = std::round(top - g.pen.y - g.offset.y);
    UIRect r{x, yTop - g.size.y, g.size.x, g.size.y};
    // The v coordinates are swapped because the quad's first corner is its bottom one, while the
    // atlas holds the bitmap's top at uv0.
    quad(r, {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, color, atlas, true);
  }
}

void UIRenderer::quad(const UIRect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
                      const GpuTexture& texture, bool coverage) {
  if (color.w <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
  if (&texture != batchTexture_ || coverage != batchCoverage_) {
    // Waiting quads need the old texture and mode, so they are drawn before either is replaced.
    flush();
    batchTexture_ = &texture;
    batchCoverage_ = coverage;
  }
  Vertex a{{r.x, r.y}, uv0, color};
  Vertex b{{r.x + r.width, r.y}, {uv1.x, uv0.y}, color};
  Vertex c{{r.x + r.width, r.y + r.height}, uv1, color};
  Vertex d{{r.x, r.y + r.height}, {uv0.x, uv1.y}, color};
  // Two triangles share the diagonal from a to c, giving six vertices per quad.
  batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

void UIRenderer::flush() {
  if (batch_.empty() || !batchTexture_) {
    batch_.clear();
    return;
  }
  batchTexture_->bind(0);
  program_.set("uCoverage", batchCoverage_ ? 1 : 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  ++drawCalls_;
  batch_.clear();
}

}  // namespace od
