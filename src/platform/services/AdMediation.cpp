/*
 * Shows ads as panels on an overlay canvas and keeps the player's consent answer in a key-value
 * store. The show and close calls set flags and countdowns, update runs the countdowns down, and
 * syncOverlay turns that state into visible objects. Interstitial, rewarded video and splash are
 * refused while fullScreenBusy() holds; a banner request is not. The overlay lives in the scene
 * that was active when it was built and is built again when that scene is gone. Callbacks run
 * after the ad's own state is cleared, so they may request another ad.
 */
#include "platform/services/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace od {

AdMediation& Env::ads() {
  // Built on the first call and kept for the rest of the run. What it was told, consent included,
  // is not handed on to a service set later.
  static AdMediation fallback;
  return slots().ads ? *slots().ads : fallback;
}
// Stores the bare pointer, so the service must stay alive until another is set; null brings the
// fallback back.
void Env::setAds(AdMediation* ads) {
  slots().ads = ads;
}

namespace {

const char* PositionName(BannerPosition p) {
  return p == BannerPosition::Top ? "top" : "bottom";
}
const char* TypeName(BannerType t) {
  return t == BannerType::Smart ? "smart" : "standard";
}

}  // namespace

// Starts with a store that has no file, so consent can be set and read before setDataFile is
// called.
AdMediation::AdMediation() : store_(std::make_unique<KeyValueStore>()) {}

AdMediation::~AdMediation() {
  releaseOverlay();
}

// Swaps the store and reads consent from the new one. A valid answer there wins over one given
// earlier in this run; without one, the earlier answer is carried over and saved. An empty path
// gives a store without a file again.
void AdMediation::setDataFile(const std::filesystem::path& file) {
  const bool hadConsent = consentSet_;
  const bool hadAccepted = consentAccepted_;
  store_ = file.empty() ? std::make_unique<KeyValueStore>() : std::make_unique<KeyValueStore>(file);
  loadConsent();
  if (!consentSet_ && hadConsent) {
    // Given before the file was known: keep the player's answer rather than ask again.
    consentSet_ = true;
    consentAccepted_ = hadAccepted;
    store_->setInt(kConsentKey, hadAccepted ? 1 : 0);
    store_->flush();
  }
}

const std::filesystem::path& AdMediation::dataFile() const {
  return store_->file();
}

// Resets the answer before reading, so a missing key or a value such as 2 ends as not set rather
// than as refused.
void AdMediation::loadConsent() {
  consentSet_ = false;
  consentAccepted_ = false;
  if (!store_->hasKey(kConsentKey)) return;
  int value = store_->getInt(kConsentKey);
  if (value != 0 && value != 1) {
    Log::write("ads: ignoring consent value " + std::to_string(value) + " in " +
               store_->file().string() + "; consent is not set");
    return;
  }
  consentSet_ = true;
  consentAccepted_ = value == 1;
}

void AdMediation::initialize() {
  if (initialized_) return;
  initialized_ = true;
  writeDebugLine("ads: initialize");
}

void AdMediation::ensureInitialized() {
  if (!initialized_) initialize();
}

void AdMediation::hideBanner() {
  ensureInitialized();
  writeDebugLine(bannerVisible_ ? "ads: hide banner" : "ads: hide banner (none shown)");
  bannerVisible_ = false;
  syncOverlay();
}

// Stores the two without redrawing: a banner already up changes at the next syncOverlay, which
// update calls. An empty picture brings the plain text banner back.
void AdMediation::setHouseBanner(Sprite picture, std::string caption) {
  housePicture_ = std::move(picture);
  houseCaption_ = std::move(caption);
}

// Calling it while a banner is up moves or resizes that one; there is a single banner object.
void AdMediation::showBanner(BannerPosition position, BannerType type) {
  ensureInitialized();
  writeDebugLine(std::string("ads: show banner ") + PositionName(position) + " " + TypeName(type));
  bannerVisible_ = true;
  bannerPosition_ = position;
  bannerType_ = type;
  syncOverlay();
}

// A refused request still calls onClosed, before this returns, so a game that waits for it to
// carry on is not left hanging.
void AdMediation::showInterstitial(std::function<void()> onClosed) {
  ensureInitialized();
  if (fullScreenBusy()) {
    writeDebugLine("ads: interstitial not available (another ad is on screen)");
    if (onClosed) onClosed();
    return;
  }
  writeDebugLine("ads: show interstitial");
  interstitialShowing_ = true;
  interstitialLeft_ = kInterstitialSeconds;
  interstitialClosed_ = std::move(onClosed);
  syncOverlay();
}

void AdMediation::closeInterstitial() {
  if (!interstitialShowing_) {
    writeDebugLine("ads: close interstitial (none shown)");
    return;
  }
  closeInterstitial("ads: close interstitial");
}

// Common end for the button, a direct close and the countdown; they differ in the line written.
// All state is cleared and the overlay updated before the callback, so an interstitial opened from
// inside it keeps its own flag, time and callback.
void AdMediation::closeInterstitial(const char* line) {
  writeDebugLine(line);
  interstitialShowing_ = false;
  interstitialLeft_ = 0.f;
  // Taken out first: the callback may ask for the next ad straight away.
  auto callback = std::exchange(interstitialClosed_, {});
  syncOverlay();
  if (callback) callback();
}

// Follows the interstitial's course, but the callback also learns whether the video ran to its
// end. A refusal reports false.
void AdMediation::showRewardedVideo(std::function<void(bool, std::string)> onClosed) {
  ensureInitialized();
  if (fullScreenBusy()) {
    writeDebugLine("ads: rewarded video not available (another ad is on screen)");
    if (onClosed) onClosed(false, kAdvertiser);
    return;
  }
  writeDebugLine("ads: show rewarded video");
  rewardedShowing_ = true;
  rewardedLeft_ = kRewardedSeconds;
  rewardedClosed_ = std::move(onClosed);
  syncOverlay();
}

void AdMediation::skipRewarded() {
  if (!rewardedShowing_) {
    writeDebugLine("ads: skip rewarded video (none shown)");
    return;
  }
  finishRewarded(false, "ads: skip rewarded video");
}

// The countdown in update passes true for `completed` and skipRewarded passes false, so skipping
// just before the end still counts as not completed.
void AdMediation::finishRewarded(bool completed, const char* line) {
  writeDebugLine(line);
  rewardedShowing_ = false;
  rewardedLeft_ = 0.f;
  auto callback = std::exchange(rewardedClosed_, {});
  syncOverlay();
  if (callback) callback(completed, kAdvertiser);
}

void AdMediation::setConsent(bool accept) {
  ensureInitialized();
  writeDebugLine(accept ? "ads: set consent accepted" : "ads: set consent refused");
  consentSet_ = true;
  consentAccepted_ = accept;
  // 1 and 0 are the two values loadConsent accepts.
  store_->setInt(kConsentKey, accept ? 1 : 0);
  // A failed save is logged by the store and kept in memory for this run.
  store_->flush();
}

// Takes no callback, so a refused splash leaves a debug line and nothing else to tell the caller.
void AdMediation::showSplash() {
  ensureInitialized();
  if (fullScreenBusy()) {
    writeDebugLine("ads: splash not available (another ad is on screen)");
    return;
  }
  writeDebugLine("ads: show splash");
  splashShowing_ = true;
  splashLeft_ = kSplashSeconds;
  syncOverlay();
}

void AdMediation::closeSplash() {
  if (!splashShowing_) {
    writeDebugLine("ads: close splash (none shown)");
    return;
  }
  closeSplash("ads: close splash");
}

void AdMediation::closeSplash(const char* line) {
  writeDebugLine(line);
  splashShowing_ = false;
  splashLeft_ = 0.f;
  syncOverlay();
}

// Counts the showing ads down and closes those whose time is up. The order of the checks matters
// when a callback opens the next ad: a rewarded video opened as the interstitial ends is already
// charged this same step, while an interstitial opened as a video ends starts counting at the next
// call.
void AdMediation::update(float unscaledDt) {
  // A NaN step would turn the time left into NaN, which is never <= 0, and the ad would not close
  // by itself. A bad step counts as zero and is logged the first time only.
  if (!std::isfinite(unscaledDt) || unscaledDt < 0.f) {
    if (!warnedBadStep_) Log::write("ads: ignoring a frame step of " + std::to_string(unscaledDt));
    warnedBadStep_ = true;
    unscaledDt = 0.f;
  }
  if (interstitialShowing_) {
    interstitialLeft_ -= unscaledDt;
    if (interstitialLeft_ <= 0.f) closeInterstitial("ads: interstitial closed by itself");
  }
  if (rewardedShowing_) {
    rewardedLeft_ -= unscaledDt;
    if (rewardedLeft_ <= 0.f) finishRewarded(true, "ads: rewarded video completed");
  }
  if (splashShowing_) {
    splashLeft_ -= unscaledDt;
    if (splashLeft_ <= 0.f) closeSplash("ads: splash closed by itself");
  }
  // Needed even when no ad changed: it rebuilds an overlay lost with its scene and refreshes the
  // reward countdown.
  syncOverlay();
}

// Keeps the newest kDebugHistory lines, dropping from the front. The listener runs last, when the
// line is already in the history and the log.
void AdMediation::writeDebugLine(const std::string& line) {
  debugLines_.push_back(line);
  while (debugLines_.size() > kDebugHistory) debugLines_.pop_front();
  Log::write(line);
  if (onDebugLine) onDebugLine(line);
}

// Null until an ad had to be drawn in a live scene, and again after the overlay is dropped, so
// callers must test it.
GameObject* AdMediation::overlay() const {
  return overlay_.get();
}

namespace {

// The overlay's look, in the canvas's reference units.
constexpr glm::vec2 kReference{1280.f, 720.f};
constexpr glm::vec2 kStandardBanner{480.f, 75.f};  // a 320 x 50 banner at 1.5 scale
constexpr float kSmartBannerHeight = 75.f;
constexpr glm::vec4 kBannerColour{0.12f, 0.12f, 0.14f, 0.92f};
constexpr float kHouseBadgeWidth = 80.f;  // left end of a house banner kept clear of its line
constexpr float kHouseStripe = 12.f;      // and its foot
constexpr glm::vec4 kCoverColour{0.f, 0.f, 0.f, 0.94f};
constexpr glm::vec4 kCloseColour{0.85f, 0.85f, 0.85f, 1.f};
constexpr glm::vec4 kLabelColour{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kCloseLabelColour{0.1f, 0.1f, 0.1f, 1.f};

// Anchors are shares of the parent, with y = 1 at its top. Where both anchors meet, sizeDelta is
// the size itself; where they lie apart it is added to the span between them, so zero fills that
// span.
RectTransform* AddRect(GameObject& go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 sizeDelta, glm::vec2 anchoredPosition = {0.f, 0.f}) {
  auto* rt = go.addComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = sizeDelta;
  rt->anchoredPosition = anchoredPosition;
  return rt;
}

// Fills its parent.
void Stretch(GameObject& go) {
  AddRect(go, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
}

Text* AddLabel(Scene& scene, GameObject& parent, const std::string& text, float fontSize,
               glm::vec4 colour) {
  GameObject* go = scene.createObject("Label", &parent.transform());
  Stretch(*go);
  auto* label = go->addComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  label->alignment = Text::MiddleCenter;
  label->raycastTarget = false;  // clicks go to the panel or button below
  return label;
}

// A full-screen ad: a cover that takes every click, its text, and a Close button in the corner.
GameObject* AddFullScreen(Scene& scene, GameObject& root, const char* name, const std::string& text,
                          Ref<Text>* label, Ref<Button>* close) {
  GameObject* go = scene.createObject(name, &root.transform());
  Stretch(*go);
  auto* cover = go->addComponent<Image>();
  cover->color = kCoverColour;
  Text* t = AddLabel(scene, *go, text, 40.f, kLabelColour);
  // `label` may be null for an ad whose text stays as built; `close` is written without a test and
  // must not be.
  if (label) *label = t;

  GameObject* button = scene.createObject("Close", &go->transform());
  // Anchor and pivot are both the top right corner, so the offset leaves 24 units free above and
  // to the right.
  AddRect(*button, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {180.f, 72.f}, {-24.f, -24.f});
  button->addComponent<Image>()->color = kCloseColour;
  *close = button->addComponent<Button>();
  AddLabel(scene, *button, "Close", 32.f, kCloseLabelColour);
  go->setActive(false);
  return go;
}

std::string RewardedText(float secondsLeft) {
  // Rounded up, so 4.2 s left reads 5 and 0 appears only once the time is up.
  int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.f)));
  return std::string("Rewarded video\n") + AdMediation::kAdvertiser + "\nReward in " +
         std::to_string(whole) + " s";
}

}  // namespace

// Brings the overlay in line with the flags and can be called again at any time. It is built when
// an ad is first wanted and a live scene is active. Without such a scene nothing is drawn, yet the
// flags stay set and update keeps counting, so an ad can run out unseen.
void AdMediation::syncOverlay() {
  const bool wanted = bannerVisible_ || fullScreenBusy();
  if (!overlay_) {
    // Gone with its scene (or never built): draw it again wherever play is now.
    Scene* active = Env::scenes().activeScene();
    if (!wanted || !active || !active->live()) return;
    buildOverlay(*active);
    if (!overlay_) return;
  }
  // Hidden rather than destroyed when no ad is wanted, so the next one can reuse it.
  overlay_->setActive(wanted);
  if (!wanted) return;

  if (!banner_ || !interstitial_ || !rewarded_ || !splash_) {
    // Part of it was destroyed from outside: start over with a whole one next time.
    GameObject::destroy(overlay_.get());
    // Cleared here so the next call takes the build branch, whenever the destroy itself takes
    // effect.
    overlay_ = nullptr;
    return;
  }
  banner_->setActive(bannerVisible_);
  if (auto* rt = banner_->getComponent<RectTransform>()) {
    // Only ever the strip at its edge, so play underneath stays reachable.
    const float edge = bannerPosition_ == BannerPosition::Top ? 1.f : 0.f;
    // A smart banner spans the full width, with anchors at x 0 and 1 and no width added; a
    // standard one is 480 x 75 around the middle.
    if (bannerType_ == BannerType::Smart) {
      rt->anchorMin = {0.f, edge};
      rt->anchorMax = {1.f, edge};
      rt->sizeDelta = {0.f, kSmartBannerHeight};
    } else {
      rt->anchorMin = {0.5f, edge};
      rt->anchorMax = {0.5f, edge};
      rt->sizeDelta = kStandardBanner;
    }
    // The pivot sits on the same edge as the anchors, so the strip reaches inwards from the edge:
    // at the top its upper side lies on the screen's upper side.
    rt->pivot = {0.5f, edge};
    rt->anchoredPosition = {0.f, 0.f};
  }
  if (auto* image = banner_->getComponent<Image>()) {
    image->sprite = housePicture_;
    // White leaves the picture's own colours unchanged; the dark colour is the plain banner's
    // background.
    image->color = housePicture_.empty() ? kBannerColour : glm::vec4(1.f);
  }
  const bool house = !housePicture_.empty();
  if (auto* rt = bannerLabel_ ? bannerLabel_->getComponent<RectTransform>() : nullptr) {
    // The house picture keeps its left end for its badge and its foot for its stripe.
    rt->sizeDelta = house ? glm::vec2(-kHouseBadgeWidth, -kHouseStripe) : glm::vec2(0.f);
    // The label shrinks about its centre, losing 40 units at the left and right and 6 at the top
    // and foot. Shifting it by (40, 6) moves the whole 80 to the left end and the whole 12 to the
    // foot.
    rt->anchoredPosition =
        house ? glm::vec2(kHouseBadgeWidth, kHouseStripe) * 0.5f : glm::vec2(0.f);
  }
  if (bannerLabel_)
    bannerLabel_->text = house ? houseCaption_
                               : std::string("Ad - ") + kAdvertiser + " " +
                                     (bannerType_ == BannerType::Smart ? "smart banner" : "banner");
  interstitial_->setActive(interstitialShowing_);
  rewarded_->setActive(rewardedShowing_);
  if (rewardedShowing_ && rewardedLabel_) {
    std::string text = RewardedText(rewardedLeft_);
    // The text changes once per whole second left, so comparing first avoids setting the same
    // string on each call.
    if (rewardedLabel_->text != text) rewardedLabel_->text = std::move(text);
  }
  splash_->setActive(splashShowing_);
}

// Creates the canvas with the banner and the three full-screen ads, all parts hidden. It shows
// nothing by itself: syncOverlay, its caller, goes on to switch the parts on and place the banner.
void AdMediation::buildOverlay(Scene& scene) {
  GameObject* root = scene.createObject("AdOverlay");
  root->layer = 5;  // UI
  Stretch(*root);
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = kOverlaySortingOrder;
  canvas->referenceResolution = kReference;

  GameObject* banner = scene.createObject("Banner", &root->transform());
  AddRect(*banner, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, kStandardBanner);
  banner->addComponent<Image>()->color = kBannerColour;
  bannerLabel_ = AddLabel(scene, *banner, "", 28.f, kLabelColour);
  banner->setActive(false);

  Ref<Button> closeInterstitialButton, skipRewardedButton, closeSplashButton;
  interstitial_ =
      AddFullScreen(scene, *root, "Interstitial", std::string("Interstitial ad\n") + kAdvertiser,
                    nullptr, &closeInterstitialButton);
  rewarded_ = AddFullScreen(scene, *root, "RewardedVideo", RewardedText(kRewardedSeconds),
                            &rewardedLabel_, &skipRewardedButton);
  splash_ =
      AddFullScreen(scene, *root, "Splash", "Splash ad\nLocalSplash", nullptr, &closeSplashButton);
  // The listeners hold a bare `this`, so the buttons are kept in closeButtons_ for releaseOverlay
  // to unhook. They call the closers without arguments, which write a line and return if their ad
  // is no longer showing.
  closeInterstitialButton->onClick.addListener([this] { closeInterstitial(); });
  skipRewardedButton->onClick.addListener([this] { skipRewarded(); });
  closeSplashButton->onClick.addListener([this] { closeSplash(); });
  closeButtons_ = {closeInterstitialButton, skipRewardedButton, closeSplashButton};

  banner_ = banner;
  overlay_ = root;
}

// The scene may already have taken the buttons or the overlay with it, so each reference is tested
// before use. Listeners are removed before the destroy, so nothing depends on how soon the objects
// really go.
void AdMediation::releaseOverlay() {
  // The buttons call back into this service: they must not outlive it.
  for (Ref<Button>& b : closeButtons_)
    if (b) b->onClick.removeAllListeners();
  if (overlay_) GameObject::destroy(overlay_.get());
}

}  // namespace od
