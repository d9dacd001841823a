#include "game/promo/PromoIcon.h"

#include "platform/HttpClient.h"
#include "platform/RawImage.h"
#include "platform/Text.h"

namespace od {

double PromoIcon::pickGame = 0.0;

void PromoIcon::reflect(Reflector& r) {
  reflectCommon(r);
  r.field("gameName", gameName);
  r.field("promoImage", promoImage);
}

Routine PromoIcon::thumbRoutine() {
  std::shared_ptr<HttpRequest> picture = HttpClient::shared().GetPicture(thumbURL);
  co_await *picture;
  if (picture->progress() < 1.f || !picture->picture()) {
    logError(picture->error());
    co_return;
  }
  const PictureDecoder::Picture& p = *picture->picture();
  if (promoImage) promoImage->setPixels(p.width, p.height, p.rgba);
  if (gameName) gameName->text = promoText;
  setShown(true);
}

}  // namespace od
