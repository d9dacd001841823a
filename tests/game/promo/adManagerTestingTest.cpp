/*
 * Presses the ad test panel's buttons and checks both its status label and the state of a live
 * AdMediation service. The panel puts up a splash when it starts; ads are refused until consent is
 * set, and a rewarded video is also refused while the splash is up. A rewarded video reports its
 * end through a callback, which writes a debug line and changes the label if the video was not
 * completed. The first fixture builds the panel in code, the second loads the authored scene and
 * clicks its buttons through the UI.
 */
#include "game/promo/adManagerTesting.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The test panel with its status label, on a live ad service advanced every frame.
class AdTestPanel : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ads = std::make_unique<AdMediation>();
    Env::setAds(ads.get());
    engine->addFrameHook([this] { ads->update(Env::time().unscaledDeltaTime()); });
    GameObject* go = make("AdTest");
    output = make("OutPut", go)->addComponent<Text>();
    debug = make("Debug", go)->addComponent<Text>();
    panel = go->addComponent<adManagerTesting>();
    // The labels are assigned before the first frame, in which the panel starts and shows its
    // splash.
    panel->OutPut = output;
    panel->DebugText = debug;
    frames(1);
  }
  void TearDown() override {
    // The frame hook uses `ads`, so the engine that runs it has to be gone before the service is
    // freed.
    engine.reset();
    Env::setAds(nullptr);
    ads.reset();
    EngineFixture::TearDown();
  }
  void consentAndClearScreen() {
    panel->setConsent();
    // The splash from the first frame would otherwise stand in the way of the ads a test wants to
    // show.
    ads->closeSplash();
  }

  std::unique_ptr<AdMediation> ads;
  adManagerTesting* panel = nullptr;
  Text* output = nullptr;
  Text* debug = nullptr;
};

TEST_F(AdTestPanel, ShowsTheSplashWhenItStarts) {
  EXPECT_TRUE(ads->splashShowing());
}

// Each ad button, what it shows once consent is set, and its status line.
struct AdButton {
  const char* name;
  // A pointer to the panel's method, so one loop can press every button through std::invoke.
  void (adManagerTesting::*press)();
  std::function<bool(const AdMediation&)> shown;
  const char* status;
};
const AdButton kAdButtons[] = {
    {"Banner", &adManagerTesting::showBannerAd,
     [](const AdMediation& a) {
       return a.bannerVisible() && a.bannerPosition() == BannerPosition::Bottom &&
              a.bannerType() == BannerType::Smart;
     },
     "Showing Banner ad"},
    {"Interstitial", &adManagerTesting::showInterstitialAd,
     [](const AdMediation& a) { return a.interstitialShowing(); }, "Showing interstitial"},
    {"Rewarded", &adManagerTesting::showRewardedAd,
     [](const AdMediation& a) { return a.rewardedShowing(); }, "Showing rewarded ad"},
};

TEST_F(AdTestPanel, RefusesEveryAdKindUntilConsentIsSet) {
  // With the splash gone, missing consent is the only reason left for a refusal.
  ads->closeSplash();
  for (const AdButton& b : kAdButtons) {
    SCOPED_TRACE(b.name);
    // Emptied so that each button has to write the message itself and cannot pass on the previous
    // one's.
    output->text.clear();
    std::invoke(b.press, panel);
    EXPECT_EQ(output->text, "Consent is not set");
    EXPECT_FALSE(b.shown(*ads));
  }
  EXPECT_FALSE(ads->consentWasSet());
}

TEST_F(AdTestPanel, ShowsEachAdKindOnceConsentIsSet) {
  consentAndClearScreen();
  EXPECT_EQ(output->text, "User Consent is set");
  EXPECT_TRUE(ads->consentAccepted());
  for (const AdButton& b : kAdButtons) {
    SCOPED_TRACE(b.name);
    std::invoke(b.press, panel);
    EXPECT_EQ(output->text, b.status);
    EXPECT_TRUE(b.shown(*ads));
    ads->closeInterstitial();
    // Closes a video left open by this round. Doing so rewrites the label, which is why the status
    // is checked first.
    ads->skipRewarded();
  }
}

TEST_F(AdTestPanel, RewardedVideoWatchedToTheEndWritesTrue) {
  consentAndClearScreen();
  panel->showRewardedAd();
  // Half a second beyond the video's length lets it end by itself.
  seconds(AdMediation::kRewardedSeconds + 0.5);
  EXPECT_EQ(ads->debugLines().back(), "Closed rewarded from: LocalAds -> Completed True");
  // A completed video leaves the label as it was; only one that was not completed replaces the
  // text.
  EXPECT_EQ(output->text, "Showing rewarded ad");
}

TEST_F(AdTestPanel, RewardedVideoClosedEarlyIsNotAvailableAndWritesFalse) {
  consentAndClearScreen();
  panel->showRewardedAd();
  seconds(1.0);
  ads->skipRewarded();
  EXPECT_EQ(ads->debugLines().back(), "Closed rewarded from: LocalAds -> Completed False");
  EXPECT_EQ(output->text, "not available this moment");
  EXPECT_TRUE(Log::seen("Closed rewarded from: LocalAds -> Completed False"));
}

TEST_F(AdTestPanel, ARewardedVideoRefusedBehindAnotherAdSaysSo) {
  panel->setConsent();  // the splash is still up
  panel->showRewardedAd();
  EXPECT_EQ(output->text, "not available this moment");
  // A refusal goes through the same callback as an early close, and at once: no frame has run
  // since the button was pressed.
  EXPECT_EQ(ads->debugLines().back(), "Closed rewarded from: LocalAds -> Completed False");
}

TEST_F(AdTestPanel, ARewardedVideoThatOutlivesThePanelIsHarmless) {
  consentAndClearScreen();
  panel->showRewardedAd();
  // Replacing the scene destroys the panel while its video is still running, so the callback comes
  // after the panel is gone. From here on `panel`, `output` and `debug` must not be used.
  engine->scenes().setActiveScene(std::make_unique<Scene>("Elsewhere"));
  seconds(AdMediation::kRewardedSeconds + 0.5);
  EXPECT_FALSE(ads->rewardedShowing());
}

TEST_F(AdTestPanel, MirrorsTheLatestDebugLines) {
  // With room for two lines, the older ones from start-up and consent drop out of the label.
  panel->DebugLinesShown = 2;
  consentAndClearScreen();
  panel->showBannerAd();
  // The label is brought up to date during a frame, not when the service writes its line.
  frames(1);
  EXPECT_EQ(debug->text, "ads: close splash\nads: show banner bottom smart");
}

// The authored AdTest scene, clicked through the UI as a tester would.
class AdTestSceneFile : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Env::setUi(&ui);
    ads = std::make_unique<AdMediation>();
    Env::setAds(ads.get());
    engine->addFrameHook([this] { ads->update(Env::time().unscaledDeltaTime()); });
    engine->scenes().setAssetDir(OD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
    ASSERT_TRUE(engine->scenes().loadNow("AdTest", &error)) << error;
    frames(1);
  }
  void TearDown() override {
    engine.reset();
    Env::setAds(nullptr);
    Env::setUi(nullptr);
    ads.reset();
    EngineFixture::TearDown();
  }
  GameObject* find(const std::string& path) {
    return engine->scenes().activeScene()->findPath(path);
  }
  // Fails if the object is missing or the UI refuses the click, for instance because something
  // covers it; `why` then receives the UI's reason.
  bool click(const std::string& path, std::string* why = nullptr) {
    GameObject* go = find(path);
    return go && ui.clickObject(*go, why);
  }
  std::string text(const std::string& path) {
    GameObject* go = find(path);
    return go && go->getComponent<Text>() ? go->getComponent<Text>()->text : "<missing>";
  }

  UISystem ui;
  std::unique_ptr<AdMediation> ads;
};

const char* const kSceneButtons[] = {"/Canvas/SetConsent", "/Canvas/ShowBanner",
                                     "/Canvas/ShowInterstitial", "/Canvas/ShowRewarded"};

TEST_F(AdTestSceneFile, ButtonsAreLabelledOnScreenAndApart) {
  const UIRect screen{0.f, 0.f, static_cast<float>(ui.screenWidth()),
                      static_cast<float>(ui.screenHeight())};
  std::vector<UIRect> rects;
  for (const char* path : kSceneButtons) {
    SCOPED_TRACE(path);
    ASSERT_NE(find(path), nullptr);
    const UIRect r = ui.screenRect(*find(path));
    // The far corner is pulled in by 1, so a button flush with the screen's edge still counts as
    // on screen.
    EXPECT_TRUE(screen.contains(r.min()) && screen.contains(r.max() - glm::vec2(1.f)));
    EXPECT_FALSE(text(std::string(path) + "/Label").empty());
    // Two rectangles are apart when one begins at or after the other's end on either axis;
    // touching edges are allowed. Comparing with all earlier buttons covers every pair.
    for (const UIRect& other : rects)
      EXPECT_TRUE(r.x >= other.x + other.width || other.x >= r.x + r.width ||
                  r.y >= other.y + other.height || other.y >= r.y + r.height);
    rects.push_back(r);
  }
}

TEST_F(AdTestSceneFile, ButtonsDriveThePanelOnceTheSplashIsClosed) {
  EXPECT_TRUE(ads->initialized());
  ASSERT_TRUE(ads->splashShowing());
  EXPECT_FALSE(click("/Canvas/SetConsent")) << "the splash covers the panel";
  std::string why;
  ASSERT_TRUE(click("/AdOverlay/Splash/Close", &why)) << why;

  // None of these opens anything yet, so no ad covers the button that is clicked next.
  for (const char* b : {"/Canvas/ShowBanner", "/Canvas/ShowInterstitial", "/Canvas/ShowRewarded"}) {
    ASSERT_TRUE(click(b, &why)) << b << ": " << why;
    EXPECT_EQ(text("/Canvas/OutPut"), "Consent is not set") << b;
  }
  ASSERT_TRUE(click("/Canvas/SetConsent", &why)) << why;
  EXPECT_EQ(text("/Canvas/OutPut"), "User Consent is set");
  ASSERT_TRUE(click("/Canvas/ShowBanner", &why)) << why;
  EXPECT_EQ(text("/Canvas/OutPut"), "Showing Banner ad");
  EXPECT_TRUE(ads->bannerVisible());
  // The banner's strip leaves the panel free.
  for (const char* path : {"/Canvas/SetConsent", "/Canvas/ShowBanner"})
    EXPECT_TRUE(click(path, &why)) << why;
  // Gives the panel a frame to copy the service's latest lines into its debug text.
  frames(1);
  EXPECT_NE(text("/Canvas/DebugPanel/DebugText").find("ads: show banner bottom smart"),
            std::string::npos);

  ASSERT_TRUE(click("/Canvas/ShowRewarded", &why)) << why;
  // Closing the video before its end counts as not completed, hence the message below.
  ASSERT_TRUE(click("/AdOverlay/RewardedVideo/Close", &why)) << why;
  EXPECT_EQ(text("/Canvas/OutPut"), "not available this moment");
}

}  // namespace
}  // namespace od::test
