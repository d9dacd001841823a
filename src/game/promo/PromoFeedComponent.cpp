#include "game/promo/PromoFeedComponent.h"

#include <algorithm>
#include <cstdio>

#include "game/promo/PromoSettings.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/net/HttpClient.h"
#include "platform/net/XmlDocument.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace od {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

PromoFeedComponent::PromoFeedComponent() {
  const PromoSettings& s = PromoSettings::Instance();
  crossPromoXMLUrlAndroid = s.feedUrl(PromoSettings::kGoogleFeed);
  crossPromoXMLUrlIOS = s.feedUrl(PromoSettings::kAppleFeed);
  crossPromoXMLUrlWeb = s.feedUrl(PromoSettings::kGoogleFeed);
}

void PromoFeedComponent::reflectCommon(Reflector& r) {
  r.field("crossPromoXMLUrlAndroid", crossPromoXMLUrlAndroid);
  r.field("crossPromoXMLUrlIOS", crossPromoXMLUrlIOS);
  r.field("crossPromoXMLUrlWeb", crossPromoXMLUrlWeb);
  r.method("goPromoGame", this, &PromoFeedComponent::goPromoGame);
  r.method("setThumb", this, &PromoFeedComponent::setThumb);
}

void PromoFeedComponent::start() {
  restart();
}

void PromoFeedComponent::restart() {
  startCoroutine(startRoutine());
}

void PromoFeedComponent::setShown(bool shown) {
  if (auto* group = getComponent<CanvasGroup>()) {
    group->alpha = shown ? 1.f : 0.f;
    group->blocksRaycasts = shown;
  }
}

void PromoFeedComponent::logError(const std::string& what) const {
  Log::write(errorPrefix() + LogText::printable(what));
}

std::string PromoFeedComponent::feedAddress() const {
  const std::string platform = Env::os().platform();
  if (platform == OperatingSystem::kAndroid) return crossPromoXMLUrlAndroid;
  if (platform == OperatingSystem::kIPhone) return crossPromoXMLUrlIOS;
  return crossPromoXMLUrlWeb;
}

Routine PromoFeedComponent::startRoutine() {
  beforeFetch();
  setShown(false);
  std::shared_ptr<HttpRequest> feed = Env::http().getText(feedAddress());
  co_await *feed;
  if (!feed->error().empty()) {
    selfMatchesInARow_ = 0;
    logError(feed->error());
    co_return;
  }
  ReadFeed(feed->text());
}

bool PromoFeedComponent::ReadFeed(const std::string& text) {
  XmlDocument doc;
  std::string why;
  if (!doc.load(text, why)) {
    selfMatchesInARow_ = 0;
    logError("malformed feed: " + why);
    return false;
  }
  if (!ProcessGamesCount(doc.selectNodes("games/count"))) return false;
  if (!ProcessGames(doc.selectNodes("games/game"))) return false;
  feedRead();
  return true;
}

bool PromoFeedComponent::ParseId(const std::string& text, int& out) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  bool negative = false;
  if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
  if (b == e) return false;
  long value = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return false;  // past every 16-bit value: stop before overflowing
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return false;
  out = static_cast<int>(value);
  return true;
}

bool PromoFeedComponent::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
  for (const XmlNode& node : nodes) {
    std::optional<std::string> id = node.attribute("id");
    int value = 0;
    if (!id || !ParseId(*id, value)) {
      selfMatchesInARow_ = 0;
      logError(id ? "malformed feed: count id \"" + *id + "\" is not a 16-bit integer"
                  : "malformed feed: a count without an id");
      return false;
    }
    countAds = value;
  }
  return true;
}

bool PromoFeedComponent::isThisApp(const std::string& gameLink) const {
  const std::string self = Env::os().appIdentifier();
  // An empty identifier would match every link and refetch for ever.
  return !self.empty() && gameLink.find(self) != std::string::npos;
}

bool PromoFeedComponent::ProcessGames(const std::vector<XmlNode>& nodes) {
  double& pickGame = pick();
  if (pickGame < countAds)
    pickGame += 1;
  else
    pickGame = 1;
  // A newer pick: whatever picture the older one was still waiting for is not wanted now.
  cancelThumb();

  // Every node with the picked id prepares its game, the last one winning; only that last one
  // starts a download, once the pass ends (however it ends): thousands of copies of one id must
  // not fetch and decode thousands of pictures.
  bool thumbDue = false;
  auto finish = [&](bool ok) {
    if (thumbDue) setThumb();
    return ok;
  };
  std::size_t count = nodes.size();
  if (count > kMaxFeedGames) {
    logError("the feed lists " + std::to_string(count) + " games; only the first " +
             std::to_string(kMaxFeedGames) + " are read");
    count = kMaxFeedGames;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const XmlNode& node = nodes[i];
    std::optional<std::string> idText = node.attribute("id");
    int id = 0;
    if (!idText || !ParseId(*idText, id)) {
      selfMatchesInARow_ = 0;
      logError(idText ? "malformed feed: game id \"" + *idText + "\" is not a 16-bit integer"
                      : "malformed feed: a game without an id");
      return finish(false);
    }
    if (id != pickGame) continue;
    XmlNode textNode = node.child("promoText");
    XmlNode thumbNode = node.child("thumbURL");
    XmlNode linkNode = node.child("Link");
    if (!textNode || !thumbNode || !linkNode) {
      selfMatchesInARow_ = 0;
      const char* missing = !textNode ? "promoText" : !thumbNode ? "thumbURL" : "Link";
      logError("malformed feed: game " + std::to_string(id) + " has no " + missing);
      return finish(false);
    }
    promoText = textNode.innerText();
    thumbURL = thumbNode.innerText();
    link = linkNode.innerText();

    if (isThisApp(link)) {
      Log::write(selfMatchLine());
      // A rotation made only of this app would otherwise be fetched for ever: one full turn of
      // it (capped) and the component gives up until something restarts it.
      const int bound = std::clamp(countAds, 1, kMaxSelfMatchRefetches);
      if (++selfMatchesInARow_ <= bound) {
        restart();
      } else {
        selfMatchesInARow_ = 0;
        Log::write(std::string(typeName()) +
                   ": every game in the rotation is this app, the feed is not fetched again");
      }
      // The texts are this app's now: an earlier node's picture must not show under them.
      return true;
    }
    if (logsThumbStart()) Log::write("starting thumb setting : " + LogText::printable(thumbURL));
    thumbDue = true;
  }
  selfMatchesInARow_ = 0;
  return finish(true);
}

void PromoFeedComponent::setThumb() {
  // One picture download at a time: a newer one replaces the one still on its way.
  cancelThumb();
  thumbRoutine_ = startCoroutine(thumbRoutine());
}

void PromoFeedComponent::cancelThumb() {
  if (thumbRoutine_) stopCoroutine(thumbRoutine_);
  thumbRoutine_ = {};
}

void PromoFeedComponent::goPromoGame() {
  Env::os().openURL(link);
  afterTap();
}

Routine PromoFeedComponent::showPictureAndName(Ref<RawImage>& image, Ref<Text>& label) {
  // The game this picture belongs to: the members may move on to another pick meanwhile.
  const std::string text = promoText;
  std::shared_ptr<HttpRequest> picture = Env::http().getPicture(thumbURL);
  co_await *picture;
  if (picture->progress() < 1.f || !picture->picture()) {
    logError(picture->error());
    co_return;
  }
  const PictureDecoder::Picture& p = *picture->picture();
  if (image) image->setPixels(p.width, p.height, p.rgba);
  if (label) label->text = text;
  setShown(true);
}

}  // namespace od
