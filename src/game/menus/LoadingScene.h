#pragma once
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// The loading screen between the menus and play: shows the banner, then opens the play scene.
// While it waits it shows one of its tips about the controls, chosen by the level about to
// start. In a tip, "{action}" ("{pause}", "{interact}") reads as the key or controller button
// the player presses for it (see assets/input/bindings.json).
class LoadingScene final : public Component {
  OD_COMPONENT(LoadingScene)
 public:
  // The game's own banner for the ad slot, and its line.
  Sprite houseBanner;
  std::string houseBannerText;
  std::vector<std::string> tips;
  Ref<Text> tip;

  void start() override;
  void reflect(Reflector& r) override {
    r.field("houseBanner", houseBanner);
    r.field("houseBannerText", houseBannerText);
    r.field("tips", tips);
    r.field("tip", tip);
  }

  // A tip with its "{action}" names filled in for the device in the player's hands; a name
  // without a binding there stays as it is written.
  static std::string fillKeys(const std::string& text);

  static constexpr float kShowSeconds = 2.0f;

 private:
  Routine loadGamePlay();
};

}  // namespace od
