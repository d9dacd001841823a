/*
 * Gives the shared feed routine the icon's own label, image and rotation counter, which advances
 * independently of the banner's.
 */
#include "game/promo/PromoIcon.h"

#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

double PromoIcon::pickGame = 0.0;

void PromoIcon::reflect(Reflector& r) {
  reflectCommon(r);
  r.field("gameName", gameName);
  r.field("promoImage", promoImage);
}

Routine PromoIcon::thumbRoutine() {
  return showPictureAndName(promoImage, gameName);
}

}  // namespace od
