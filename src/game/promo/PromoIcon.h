#pragma once
#include "game/promo/PromoFeedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

// An icon with the promoted game's picture and name, shown as soon as its picture arrives.
// A tap opens the game's link and gets the next game of the rotation ready.
class PromoIcon final : public PromoFeedComponent {
  OD_COMPONENT(PromoIcon)
 public:
  Ref<Text> gameName;
  Ref<RawImage> promoImage;

  // This class's rotation, shared by all its instances for the life of the process.
  static double pickGame;

  void reflect(Reflector& r) override;

 protected:
  double& pick() override { return pickGame; }
  const char* errorPrefix() const override { return "ICON ERROR: "; }
  const char* selfMatchLine() const override { return "ICON name matched"; }
  Routine thumbRoutine() override;
};

}  // namespace od
