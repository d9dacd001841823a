#pragma once
#include <cstdint>

namespace od {

class UIRenderer;

// The F3 overlay: frame time (averaged over about half a second), frames per second and the
// draw calls of the last frame, in the top-left corner.
class FrameTimeOverlay {
 public:
  bool visible = false;

  void toggle() { visible = !visible; }
  // Real seconds the last frame took and the draw calls it made.
  void record(float seconds, int drawCalls);
  void draw(UIRenderer& ui, int screenWidth, int screenHeight) const;

  float averageMilliseconds() const { return averageMs_; }

 private:
  float averageMs_ = 0.f;
  float windowSeconds_ = 0.f;
  int windowFrames_ = 0;
  int drawCalls_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace od
