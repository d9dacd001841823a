#pragma once
#include <cstddef>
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
  // Starts the routine that fetches the chosen game's picture (thumbRoutine), in place of one
  // still running: a component downloads one picture at a time.
  void setThumb();

  // The feed's "count" nodes: the last one's id is the size of the rotation. False (with one
  // log line, nothing changed after the fault) at a node without a 16-bit id.
  bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
  // Advances the rotation (dropping a picture still on its way for the older pick) and prepares
  // the "game" nodes of the picked id, the last one winning; its picture is fetched once the
  // pass ends. Only the first kMaxFeedGames nodes are read. False (with one log line) at the
  // first malformed node.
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
  // "game" nodes read from one feed; a feed is a few dozen games.
  static constexpr std::size_t kMaxFeedGames = 1000;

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
  // Stops the picture download in progress, if any, so that it never shows.
  virtual void cancelThumb();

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
  RoutineHandle thumbRoutine_;
};

}  // namespace od
