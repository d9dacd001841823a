#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/XmlNode.h"

namespace od {

class CanvasGroup;
class RawImage;
class Text;

// What CrossPromo, PromoBanner and PromoIcon share: each start downloads the feed, moves the
// class's own rotation to the next game, skips this app itself and prepares that game's
// picture. A failure is one log line and leaves the component hidden; play never waits on it.
class PromoFeedComponent : public Component {
 public:
  // Defaults come from PromoSettings at creation; a scene may override them.
  std::string crossPromoXMLUrlAndroid;
  std::string crossPromoXMLUrlIOS;
  std::string crossPromoXMLUrlWeb;

  PromoFeedComponent();

  void start() override;

  // Opens the promoted game's link, then gets the next game ready.
  void goPromoGame();
  // Starts the routine that fetches the chosen game's picture (thumbRoutine).
  void setThumb();

  // The feed's "count" nodes: the last one's id is the size of the rotation. False (with one
  // log line, nothing changed after the fault) at a node without a 16-bit id.
  bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
  // Advances the rotation and prepares every "game" node of the picked id. False (with one log
  // line) at the first malformed node.
  bool ProcessGames(const std::vector<XmlNode>& nodes);

  // Reads a downloaded feed: the count, then the games. False (with one log line) when the
  // text is not XML or the feed is malformed; the component then stays hidden.
  bool ReadFeed(const std::string& text);

  // The feed address for the running platform.
  std::string feedAddress() const;
  int rotationSize() const { return countAds; }

  // Feed-given ids are 16-bit: surrounding blanks, an optional sign and decimal digits.
  static bool ParseId(const std::string& text, int& out);
  // When every game in the rotation is this app, the feed is fetched again at most this many
  // times in a row (and never more often than the rotation is long).
  static constexpr int kMaxSelfMatchRefetches = 10;

 protected:
  // The class-wide rotation (each derived class has its own pickGame).
  virtual double& pick() = 0;
  virtual const char* errorPrefix() const = 0;
  virtual const char* selfMatchLine() const = 0;
  virtual Routine thumbRoutine() = 0;
  // CrossPromo's own preparation before the download.
  virtual void beforeFetch() {}
  // After a feed was read without a fault.
  virtual void feedRead() {}
  // What follows a tap once the link is open.
  virtual void afterTap() { restart(); }
  virtual bool logsThumbStart() const { return true; }

  // Runs the start routine again (a new download and the next pick).
  void restart();
  // Canvas-group alpha 1 or 0. Hidden, the group also stops taking the pointer, so a tap on
  // an invisible promotion cannot open a store page.
  void setShown(bool shown);
  void logError(const std::string& what) const;
  void reflectCommon(Reflector& r);
  // The icon's and the banner's picture step: download thumbURL into `image`, then show the
  // game's name in `label` and the promotion.
  Routine showPictureAndName(Ref<RawImage>& image, Ref<Text>& label);

  std::string promoText;
  std::string thumbURL;
  std::string link;
  int countAds = 3;

 private:
  Routine startRoutine();
  bool isThisApp(const std::string& gameLink) const;

  int selfMatchesInARow_ = 0;
};

}  // namespace od
