/*
 * Collects frame times into a window, publishes their average when the window closes, and draws
 * the latest figures as one line of text over a dark box.
 */
#include "platform/window/FrameTimeOverlay.h"

#include <cstdio>

#include "platform/window/UIRenderer.h"

namespace od {

void FrameTimeOverlay::record(float seconds, int drawCalls) {
  drawCalls_ = drawCalls;
  ++frames_;
  windowSeconds_ += seconds;
  ++windowFrames_;
  // A running average over half a second reads steadily without hiding a slow patch for long.
  if (windowSeconds_ >= 0.5f || averageMs_ == 0.f) {
    // The first frame closes its window at once, so a figure shows immediately. Later, 25 frames
    // in 0.5 s give 20 ms, which draw() shows as 50 fps.
    averageMs_ = windowSeconds_ * 1000.f / static_cast<float>(windowFrames_);
    windowSeconds_ = 0.f;
    windowFrames_ = 0;
  }
}

void FrameTimeOverlay::draw(UIRenderer& ui, int screenWidth, int screenHeight) const {
  if (!visible) return;
  (void)screenWidth;
  char line[128];
  float fps = averageMs_ > 0.f ? 1000.f / averageMs_ : 0.f;
  std::snprintf(line, sizeof line, "%.2f ms  %.0f fps  %d draw calls",
                static_cast<double>(averageMs_), static_cast<double>(fps), drawCalls_);
  const float h = 26.f;
  // y goes up from the bottom: on a 720 high screen the box starts at 686 and ends 8 below the
  // top.
  UIRect box{8.f, static_cast<float>(screenHeight) - h - 8.f, 330.f, h};
  ui.rect(box, {0.f, 0.f, 0.f, 0.65f});
  ui.text(line, {box.x + 8.f, box.y, box.width - 16.f, box.height}, 16.f, {1.f, 1.f, 0.6f, 1.f}, 3,
          false);
}

}  // namespace od
