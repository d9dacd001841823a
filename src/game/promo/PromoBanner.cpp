/*
 * Binds the banner's label and image to the shared feed routine, with a rotation counter that
 * outlives each instance.
 */
#include "game/promo/PromoBanner.h"

#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

double PromoBanner::pickGame = 0.0;

void PromoBanner::reflect(Reflector& r) {
  reflectCommon(r);
  r.field("bannerText", bannerText);
  r.field("promoImage", promoImage);
}

Routine PromoBanner::thumbRoutine() {
  return showPictureAndName(promoImage, bannerText);
}

}  // namespace od
