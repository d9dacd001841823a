#include "game/promo/PromoBanner.h"

#include "platform/HttpClient.h"
#include "platform/RawImage.h"
#include "platform/Text.h"

namespace od {

double PromoBanner::pickGame = 0.0;

void PromoBanner::reflect(Reflector& r) {
  reflectCommon(r);
  r.field("bannerText", bannerText);
  r.field("promoImage", promoImage);
}

Routine PromoBanner::thumbRoutine() {
  std::shared_ptr<HttpRequest> picture = HttpClient::shared().GetPicture(thumbURL);
  co_await *picture;
  if (picture->progress() < 1.f || !picture->picture()) {
    logError(picture->error());
    co_return;
  }
  const PictureDecoder::Picture& p = *picture->picture();
  if (promoImage) promoImage->setPixels(p.width, p.height, p.rgba);
  if (bannerText) bannerText->text = promoText;
  setShown(true);
}

}  // namespace od
