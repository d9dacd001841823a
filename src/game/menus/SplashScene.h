#pragma once
#include "platform/Component.h"

namespace od {

// The first screen of the build: shows the studio's splash, then moves on to the main menu.
class SplashScene final : public Component {
  OD_COMPONENT(SplashScene)
 public:
  void Start() override;

 private:
  Routine lateStart();
};

}  // namespace od
