#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

class Image;

// Covers the whole screen with a colour over a time and uncovers it again, above every other
// canvas: it draws on a canvas of its own (a child object "ScreenFadeCover" with sortingOrder
// kSortingOrder and a full-screen Image whose alpha it drives), so any UI back end shows it
// without knowing about it. The fade runs on real time: it moves at time scale 0 (a paused or
// briefed game) just as at 1.
//
//   ScreenFade::main()->cover(1.f, [] { /* the screen is black: swap the stage */ });
//   ...
//   ScreenFade::main()->uncover(1.f);
//
// A fade goes from the coverage it has now to full (cover) or none (uncover) in the given
// seconds; 0 seconds (or less) jumps there at once. Starting a fade while another runs replaces
// it: the replaced one's callback is never called. A callback is called once, from Update, when
// its fade has arrived, never from within cover() or uncover() themselves. While the cover shows
// at all it takes the pointer (unless blocksPointer is off), so nothing under a black screen
// can be clicked. Disabling the component freezes the fade where it is.
class ScreenFade final : public Component {
  OD_COMPONENT(ScreenFade)
 public:
  // Above every canvas the game itself uses; no other canvas should claim it.
  static constexpr int kSortingOrder = 32767;

  glm::vec4 color{0.f, 0.f, 0.f, 1.f};  // RGBA 0..1 of the full cover
  bool blocksPointer = true;            // the cover catches the pointer while it shows

  void cover(float seconds, std::function<void()> done = {});
  void uncover(float seconds, std::function<void()> done = {});
  float coverage() const { return coverage_; }  // 0 clear .. 1 fully covered
  bool isFading() const { return fading_; }
  // The canvas it draws on (for tools and tests).
  GameObject* coverObject() const { return cover_.get(); }

  // The active scene's fade: the first running one, or one made on a new root object
  // "ScreenFade" when the scene has none. Null only when no scene is active.
  static ScreenFade* main();

  void awake() override;
  void update() override;
  void onDestroy() override;
  void reflect(Reflector& r) override;

 private:
  void fadeTo(float target, float seconds, std::function<void()> done);
  void show();

  float coverage_ = 0.f;
  float from_ = 0.f;
  float to_ = 0.f;
  float duration_ = 0.f;
  double startedAt_ = 0.0;  // real seconds
  bool fading_ = false;
  std::function<void()> done_;
  Ref<GameObject> cover_;
  Ref<Image> image_;
};

}  // namespace od
