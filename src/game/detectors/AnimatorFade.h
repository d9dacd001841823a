#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The full-screen fade of a scene, driven the way the hand-over scripts drive it: through the
// bool parameters "FadeIn" and "FadeOut" of an Animator. An animator cannot animate a colour's
// alpha here, so this reads the two parameters every frame and drives the screen fade: when
// "FadeIn" turns true the screen is covered over `coverSeconds`, when "FadeOut" turns true it
// is uncovered over `uncoverSeconds`. Turning a parameter false again starts nothing.
class AnimatorFade final : public Component {
  OD_COMPONENT(AnimatorFade)
 public:
  Ref<Animator> animator;  // empty: the Animator on this object
  float coverSeconds = 1.f;
  float uncoverSeconds = 1.f;

  void start() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("animator", animator);
    r.field("coverSeconds", coverSeconds);
    r.field("uncoverSeconds", uncoverSeconds);
  }

 private:
  bool fadeIn_ = false;
  bool fadeOut_ = false;
};

}  // namespace od
