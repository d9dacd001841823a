#include "game/promo/CrossPromo.h"
#include "platform/core/Env.h"

#include <climits>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

double CrossPromo::pickGame = 0.0;

void CrossPromo::reflect(Reflector& r) {
  reflectCommon(r);
  r.field("txtTitle", txtTitle);
  r.field("imgPromo512", imgPromo512);
  r.method("requestCorvelAds", this, &CrossPromo::requestCorvelAds);
  r.method("showCorvelAds", this, &CrossPromo::showCorvelAds);
  r.method("closePromoGame", this, &CrossPromo::closePromoGame);
}

void CrossPromo::beforeFetch() {
  Transform* parent = transform().parent();
  thisCanv = parent ? parent->gameObject().getComponent<Canvas>() : nullptr;
  if (!txtTitle)
    if (GameObject* go = GameObject::find("_t8t_title")) txtTitle = go->getComponent<Text>();
  if (!imgPromo512)
    if (GameObject* go = GameObject::find("_promo512")) imgPromo512 = go->getComponent<RawImage>();
  bringCanvasToFront();
  if (thisCanv) thisCanv->setEnabled(false);
}

void CrossPromo::bringCanvasToFront() {
  Canvas* own = thisCanv.get();
  Scene* scene = gameObject().scene();
  if (!own || !scene) return;
  // Every canvas on an active object, enabled or not (this one is disabled after a first
  // start), in the scene's order; meeting its own canvas raises it once more.
  for (Canvas* c : scene->findObjectsOfType<Canvas>(/*includeInactive=*/true)) {
    if (!c->gameObject().activeInHierarchy()) continue;
    if (c->sortingOrder >= own->sortingOrder)
      own->sortingOrder = c->sortingOrder == INT_MAX ? INT_MAX : c->sortingOrder + 1;
  }
}

Routine CrossPromo::thumbRoutine() {
  std::shared_ptr<HttpRequest> picture = Env::http().getPicture(thumbURL);
  www = picture;
  if (txtTitle) txtTitle->text = promoText;
  co_await *picture;
  if (!picture->ok()) logError(picture->error());
}

void CrossPromo::cancelThumb() {
  PromoFeedComponent::cancelThumb();
  // A picture still on its way belongs to the older pick; a finished one stays ready to show.
  if (www && !www->done()) www.reset();
}

void CrossPromo::requestCorvelAds() {
  restart();
}

void CrossPromo::showCorvelAds() {
  if (!network) return;
  // A picture that failed is as good as none: never show an empty interstitial.
  if (!www || !www->done() || !www->picture()) {
    Log::write("no ads available");
    return;
  }
  if (thisCanv) thisCanv->setEnabled(true);
  if (imgPromo512) {
    const PictureDecoder::Picture& p = *www->picture();
    imgPromo512->setPixels(p.width, p.height, p.rgba);
  }
  setShown(true);
}

void CrossPromo::closePromoGame() {
  setShown(false);
  if (thisCanv) thisCanv->setEnabled(false);
  restart();
}

}  // namespace od
