#pragma once
#include "game/promo/PromoFeedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

// A banner with the promoted game's picture and text line, shown as soon as its picture arrives.
// A tap opens the game's link and gets the next game of the rotation ready.
class PromoBanner final : public PromoFeedComponent {
  OD_COMPONENT(PromoBanner)
 public:
  Ref<Text> bannerText;
  Ref<RawImage> promoImage;

  // This class's rotation, shared by all its instances for the life of the process.
  static double pickGame;

  void reflect(Reflector& r) override;

 protected:
  double& pick() override { return pickGame; }
  const char* errorPrefix() const override { return "Corvel icon ERROR: "; }
  const char* selfMatchLine() const override { return "corvel icon name matched"; }
  Routine thumbRoutine() override;
};

}  // namespace od
