#pragma once
#include <memory>

#include "game/promo/PromoFeedComponent.h"
#include "platform/core/Ref.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

// The full-screen cross-promotion interstitial on a canvas of its own (the parent object's).
// Each start brings that canvas in front of every other, hides it, and prepares the next game
// of the feed; showCorvelAds shows it once the picture has arrived.
class CrossPromo final : public PromoFeedComponent {
  OD_COMPONENT(CrossPromo)
 public:
  Ref<Text> txtTitle;         // else the label on "_t8t_title"
  Ref<RawImage> imgPromo512;  // else the raw image on "_promo512"

  // The interstitial rotation, shared by every CrossPromo for the life of the process.
  static double pickGame;

  void requestCorvelAds();
  void showCorvelAds();
  void closePromoGame();

  void reflect(Reflector& r) override;

 protected:
  double& pick() override { return pickGame; }
  const char* errorPrefix() const override { return "Corvel Interstitial ERROR: "; }
  const char* selfMatchLine() const override { return "name matched intersitial"; }
  Routine thumbRoutine() override;
  void beforeFetch() override;
  void feedRead() override { network = true; }
  void afterTap() override { closePromoGame(); }
  bool logsThumbStart() const override { return false; }
  void cancelThumb() override;

 private:
  void bringCanvasToFront();

  Ref<Canvas> thisCanv;
  std::shared_ptr<HttpRequest> www;
  bool network = false;
};

}  // namespace od
