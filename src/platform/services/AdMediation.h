#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace od {

class GameObject;
class KeyValueStore;
class Scene;

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };  // Smart: full width

// The ad-mediation service: banners, interstitials, rewarded videos, the ad consent and a second
// network's splash. No ad network is reachable from here, so every ad is served locally by
// "LocalAds" and drawn as a labelled overlay where a real network would draw its own.
//
// Requests are fire-and-forget and never wait or touch the time scale. Only one full-screen ad
// (interstitial, rewarded video or splash) is on screen at a time; a request while one is up is
// refused with a line, and its callback still runs at once so no caller is left waiting.
// Full-screen ads run on unscaled time, so they go on even while the game is paused:
//   interstitial  closes with closeInterstitial() (its Close button) or by itself after
//                 kInterstitialSeconds, so a headless run or a lost tap never leaves it up;
//   rewarded      counts down kRewardedSeconds, then reports completed = true; skipped or closed
//                 early (skipRewarded(), its Close button) it reports completed = false;
//   splash        closes with closeSplash() or by itself after kSplashSeconds.
// A banner stays, also across scene loads, until hideBanner().
//
// Every operation call writes one line to the debug writer and the same line to the log
// (the state queries write nothing). The service advances in update(), once a frame.
class AdMediation {
 public:
  AdMediation();
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // Where the ad consent is kept (a small JSON file of its own, replaced atomically). Until this
  // is called the consent lives in memory only; a consent given before is carried into the file
  // when the file holds none.
  void setDataFile(const std::filesystem::path& file);
  const std::filesystem::path& dataFile() const;

  // Done by the service's start-up component; every request also initialises on first use, so
  // an ad asked for before it is never lost. Repeats do nothing.
  void initialize();
  bool initialized() const { return initialized_; }

  void hideBanner();
  void showBanner(BannerPosition position, BannerType type);
  // What LocalAds fills its banners with: the game's own house ad, a picture (an asset path, as
  // an Image sprite) with a line of text over it. Without one a banner is a labelled strip.
  void setHouseBanner(Sprite picture, std::string caption);
  void showInterstitial(std::function<void()> onClosed = {});
  void closeInterstitial();
  void showRewardedVideo(std::function<void(bool completed, std::string advertiser)> onClosed);
  void skipRewarded();
  bool consentWasSet() const { return consentSet_; }
  bool consentAccepted() const { return consentSet_ && consentAccepted_; }
  void setConsent(bool accept);
  void showSplash();
  void closeSplash();

  // Advances the full-screen ads and keeps the overlay in the active scene (rebuilt after a
  // scene load). Unscaled seconds; a negative or non-finite step is ignored.
  void update(float unscaledDt);

  bool bannerVisible() const { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  BannerType bannerType() const { return bannerType_; }
  bool interstitialShowing() const { return interstitialShowing_; }
  float interstitialRemaining() const { return interstitialShowing_ ? interstitialLeft_ : 0.f; }
  bool rewardedShowing() const { return rewardedShowing_; }
  float rewardedRemaining() const { return rewardedShowing_ ? rewardedLeft_ : 0.f; }
  bool splashShowing() const { return splashShowing_; }

  // The debug writer: the most recent kDebugHistory lines, oldest first. Callers may write their
  // own diagnostics here too; each goes to the log as well.
  void writeDebugLine(const std::string& line);
  const std::deque<std::string>& debugLines() const { return debugLines_; }
  std::function<void(const std::string&)> onDebugLine;

  // The overlay's root in the active scene, or nullptr while nothing is on screen.
  GameObject* overlay() const;

  static constexpr const char* kAdvertiser = "LocalAds";
  static constexpr float kInterstitialSeconds = 5.f;
  static constexpr float kRewardedSeconds = 5.f;
  static constexpr float kSplashSeconds = 3.f;
  static constexpr std::size_t kDebugHistory = 200;
  static constexpr int kOverlaySortingOrder = 32000;  // above every canvas of the game
  static constexpr const char* kConsentKey = "consent";

 private:
  bool fullScreenBusy() const { return interstitialShowing_ || rewardedShowing_ || splashShowing_; }
  void ensureInitialized();
  void loadConsent();
  void closeInterstitial(const char* line);
  void finishRewarded(bool completed, const char* line);
  void closeSplash(const char* line);
  void syncOverlay();
  void buildOverlay(Scene& scene);
  void releaseOverlay();

  std::unique_ptr<KeyValueStore> store_;
  bool initialized_ = false;
  bool consentSet_ = false;
  bool consentAccepted_ = false;

  bool bannerVisible_ = false;
  Sprite housePicture_;
  std::string houseCaption_;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  BannerType bannerType_ = BannerType::Standard;

  bool interstitialShowing_ = false;
  float interstitialLeft_ = 0.f;
  std::function<void()> interstitialClosed_;

  bool rewardedShowing_ = false;
  float rewardedLeft_ = 0.f;
  std::function<void(bool, std::string)> rewardedClosed_;

  bool splashShowing_ = false;
  float splashLeft_ = 0.f;

  bool warnedBadStep_ = false;
  std::deque<std::string> debugLines_;

  // The overlay lives in the active scene and dies with it; these read null afterwards.
  Ref<GameObject> overlay_;
  Ref<GameObject> banner_;
  Ref<GameObject> interstitial_;
  Ref<GameObject> rewarded_;
  Ref<GameObject> splash_;
  Ref<Text> bannerLabel_;
  Ref<Text> rewardedLabel_;
  std::vector<Ref<Button>> closeButtons_;
};

}  // namespace od
