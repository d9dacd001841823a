/*
 * Drives the ad service from test buttons and reports into two optional labels. Each button leaves
 * its status through say, while update mirrors the tail of the service's debug lines every frame.
 * Consent must be recorded before an ad button does more than write the refusal.
 */
#include "game/promo/adManagerTesting.h"

#include <algorithm>

#include "platform/core/Env.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Text.h"

namespace od {

namespace {
constexpr const char* kNoConsent = "Consent is not set";
}  // namespace

void adManagerTesting::start() {
  Env::ads().showSplash();
}

void adManagerTesting::update() {
  if (!DebugText) return;
  const auto& lines = Env::ads().debugLines();
  // A negative setting counts as zero; cast directly, -1 would become a huge size and show every
  // line.
  const std::size_t shown = static_cast<std::size_t>(std::max(DebugLinesShown, 0));
  std::string text;
  // With 30 lines and 12 shown the loop starts at 18; with 5 it starts at 0, since the unsigned
  // subtraction would wrap.
  for (std::size_t i = lines.size() > shown ? lines.size() - shown : 0; i < lines.size(); ++i) {
    if (!text.empty()) text += '\n';
    text += lines[i];
  }
  if (DebugText->text != text) DebugText->text = std::move(text);
}

void adManagerTesting::say(const std::string& status) {
  if (OutPut) OutPut->text = status;
}

void adManagerTesting::setConsent() {
  Env::ads().setConsent(true);
  say("User Consent is set");
}

void adManagerTesting::showBannerAd() {
  if (!Env::ads().consentWasSet()) return say(kNoConsent);
  Env::ads().showBanner(BannerPosition::Bottom, BannerType::Smart);
  say("Showing Banner ad");
}

void adManagerTesting::showInterstitialAd() {
  if (!Env::ads().consentWasSet()) return say(kNoConsent);
  Env::ads().showInterstitial();
  say("Showing interstitial");
}

void adManagerTesting::showRewardedAd() {
  if (!Env::ads().consentWasSet()) return say(kNoConsent);
  // Said first: a refused request calls back at once, and its status must be the one left.
  say("Showing rewarded ad");
  // The video may outlive this panel (it runs on across a scene load): hold it weakly.
  Ref<adManagerTesting> self(this);
  Env::ads().showRewardedVideo([self](bool completed, std::string advertiser) {
    if (self) self->CompleteMethod(completed, advertiser);
  });
}

void adManagerTesting::CompleteMethod(bool completed, const std::string& advertiser) {
  Env::ads().writeDebugLine("Closed rewarded from: " + advertiser + " -> Completed " +
                            (completed ? "True" : "False"));
  // A completed video leaves the earlier status standing; only an incomplete one replaces it.
  if (!completed) say("not available this moment");
}

}  // namespace od
