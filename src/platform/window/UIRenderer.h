#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/window/ShaderProgram.h"
#include "platform/window/TextLayoutCache.h"

namespace od {

class Font;
class GpuTexture;
class Scene;
class TextureCache;

// Draws the UI over the 3D view: every visible element of UISystem's draw list (canvases in
// sorting order, canvas-group alpha and button state colours already applied there), batched
// into as few draw calls as the textures allow, and the keyboard focus ring on top. Screen pixels,
// origin bottom-left, y up: the same convention as UISystem and OpenGL's window coordinates.
class UIRenderer {
 public:
  UIRenderer(TextureCache& textures, Font& font) : textures_(textures), font_(font) {}
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  bool init(const char* glslHeader, std::string& error);
  void draw(const Scene& scene, const UISystem& ui, glm::ivec2 drawable);

  // Tools on top of the UI (the frame-time overlay): a filled rect and a line of text. A tool's
  // texts are kept laid out by their order since begin(), so a tool draws the same texts in the
  // same order each frame.
  void begin(glm::ivec2 drawable);
  void rect(const UIRect& r, const glm::vec4& color);
  void text(std::string_view utf8, const UIRect& box, float pixels, const glm::vec4& color,
            int alignment = 0, bool wrap = true);
  void end();

  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  static constexpr int kToolTexts = 16;

  void drawItem(const UISystem::DrawItem& item);
  // A label laid out once and kept while `owner`'s text, size and box size stay the same.
  void drawText(const void* owner, std::string_view utf8, const UIRect& box, float size,
                const glm::vec4& color, int alignment, bool wrap);
  void focusRing(const UISystem::FocusRing& ring);
  void quad(const UIRect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
            const GpuTexture& texture, bool coverage);
  void flush();

  TextureCache& textures_;
  Font& font_;
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vertex> batch_;
  const GpuTexture* batchTexture_ = nullptr;
  bool batchCoverage_ = false;
  int drawCalls_ = 0;
  TextLayout layout_;
  TextLayoutCache layouts_;
  char toolTexts_[kToolTexts] = {};  // their addresses own the tools' texts
  int nextToolText_ = 0;
};

}  // namespace od
