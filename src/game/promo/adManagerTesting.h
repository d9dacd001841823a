#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// The ad test panel: one button per ad call, a status label and the ad service's debug lines.
// The three ad kinds are refused until the ad consent has been recorded.
class adManagerTesting final : public Component {
  OD_COMPONENT(adManagerTesting)
 public:
  Ref<Text> OutPut;     // status of the last button
  Ref<Text> DebugText;  // the ad service's latest debug lines, newest last; optional
  int DebugLinesShown = 12;

  void start() override;
  void update() override;

  void setConsent();
  void showBannerAd();
  void showInterstitialAd();
  void showRewardedAd();
  // The rewarded video's callback (two arguments, so no button can bind it).
  void CompleteMethod(bool completed, const std::string& advertiser);

  void reflect(Reflector& r) override {
    r.field("OutPut", OutPut);
    r.field("DebugText", DebugText);
    r.field("DebugLinesShown", DebugLinesShown);
    r.method("setConsent", this, &adManagerTesting::setConsent);
    r.method("showBannerAd", this, &adManagerTesting::showBannerAd);
    r.method("showInterstitialAd", this, &adManagerTesting::showInterstitialAd);
    r.method("showRewardedAd", this, &adManagerTesting::showRewardedAd);
  }

 private:
  void say(const std::string& status);
};

}  // namespace od
