#pragma once
#include "platform/core/Component.h"

namespace od {

// The loading screen between the menus and play: shows the banner, then opens the play scene.
class LoadingScene final : public Component {
  OD_COMPONENT(LoadingScene)
 public:
  void start() override;

  static constexpr float kShowSeconds = 2.0f;

 private:
  Routine loadGamePlay();
};

}  // namespace od
