#include "game/detectors/AnimatorFade.h"

#include "platform/ui/ScreenFade.h"

namespace od {

void AnimatorFade::start() {
  if (!animator) animator = getComponent<Animator>();
  if (animator) {
    fadeIn_ = animator->getBool("FadeIn");
    fadeOut_ = animator->getBool("FadeOut");
  }
}

void AnimatorFade::update() {
  if (!animator) return;
  const bool in = animator->getBool("FadeIn");
  const bool out = animator->getBool("FadeOut");
  const bool covering = in && !fadeIn_;
  const bool uncovering = out && !fadeOut_;
  fadeIn_ = in;
  fadeOut_ = out;
  if (!covering && !uncovering) return;
  ScreenFade* fade = ScreenFade::main();
  if (!fade) return;
  // Both turned on in one frame: the screen ends up uncovered, as the later step asks.
  if (covering) fade->cover(coverSeconds);
  if (uncovering) fade->uncover(uncoverSeconds);
}

}  // namespace od
