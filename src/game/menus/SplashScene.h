#pragma once
#include "platform/core/Component.h"

namespace od {

// The first screen of the build: shows the studio's splash, then moves on to the main menu.
class SplashScene final : public Component {
  OD_COMPONENT(SplashScene)
 public:
  void start() override;

 private:
  Routine lateStart();
};

}  // namespace od
