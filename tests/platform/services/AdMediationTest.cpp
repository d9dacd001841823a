/*
 * Drives the ad service through a live engine: banners, full-screen ads, the consent file and the
 * line written for each call. The base fixture registers the service with Env and adds a frame
 * hook that feeds it unscaled time, so running frames or seconds is what moves a shown ad along. A
 * second fixture lays a full-screen game button under the ads, so that tests can ask the UI system
 * which button a point on the screen would reach. Ad callbacks are recorded in local counters and
 * lists, which show both the result and how often it was reported.
 */
#include "platform/services/AdMediation.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

namespace fs = std::filesystem;

// A live engine with its own ad service, advanced once a frame as the game does, and a fresh
// folder for the consent file.
class AdMediationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep runs side by side out of each other's files. A
    // parameterised test's name contains a slash, which simply makes the path one folder deeper.
    dir = fs::temp_directory_path() / ("od-ads-" + std::to_string(::getpid())) / info->name();
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // here, so saving consent has to work without it.
    fs::remove_all(dir);
    file = dir / "ads-consent.json";
    ads = std::make_unique<AdMediation>();
    ads->setDataFile(file);
    ads->initialize();
    Env::setAds(ads.get());
    // The hook uses ads on every frame, so the service must outlive the engine's last frame.
    engine->addFrameHook([this] { ads->update(Env::time().unscaledDeltaTime()); });
  }
  void TearDown() override {
    // The engine goes first because its frame hook calls into ads. Env then drops its pointer
    // before the service itself is destroyed.
    engine.reset();
    Env::setAds(nullptr);
    ads.reset();
    fs::remove_all(dir);
    EngineFixture::TearDown();
  }
  // A scene load as the game does it: the old scene goes, a new one starts.
  Scene& loadNewScene(const std::string& name) {
    // The fixture's scene pointer is not moved on, so a test that needs the new scene must use the
    // returned reference.
    return engine->scenes().setActiveScene(std::make_unique<Scene>(name));
  }

  fs::path dir;
  fs::path file;
  std::unique_ptr<AdMediation> ads;
};

TEST_F(AdMediationTest, BannerStaysAcrossSceneLoadsUntilHidden) {
  ads->showBanner(BannerPosition::Top, BannerType::Standard);
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_EQ(ads->bannerPosition(), BannerPosition::Top);
  EXPECT_EQ(ads->bannerType(), BannerType::Standard);
  ASSERT_NE(ads->overlay(), nullptr);
  EXPECT_EQ(ads->overlay()->scene(), scene);

  Scene& next = loadNewScene("Next");
  // The overlay belonged to the old scene. This frame runs the hook, which gives the service its
  // chance to draw the banner in the new one.
  frames(1);
  EXPECT_TRUE(ads->bannerVisible());
  ASSERT_NE(ads->overlay(), nullptr) << "the banner is drawn again in the new scene";
  EXPECT_EQ(ads->overlay()->scene(), &next);
  EXPECT_TRUE(ads->overlay()->activeInHierarchy());

  // A second request while a banner is up replaces its position and type, with no hide needed in
  // between.
  ads->showBanner(BannerPosition::Bottom, BannerType::Smart);
  EXPECT_EQ(ads->bannerPosition(), BannerPosition::Bottom);
  EXPECT_EQ(ads->bannerType(), BannerType::Smart);

  ads->hideBanner();
  frames(1);
  EXPECT_FALSE(ads->bannerVisible());
  // The service may either drop the overlay or keep it switched off; both leave nothing on screen.
  EXPECT_TRUE(ads->overlay() == nullptr || !ads->overlay()->activeInHierarchy());
  ads->hideBanner();  // none shown: nothing happens
  EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdMediationTest, InterstitialCallsItsCallbackOnceWhenClosed) {
  int closed = 0;
  ads->showInterstitial([&] { ++closed; });
  EXPECT_TRUE(ads->interstitialShowing());
  seconds(1.0);
  EXPECT_EQ(closed, 0);
  ads->closeInterstitial();
  EXPECT_FALSE(ads->interstitialShowing());
  EXPECT_EQ(closed, 1);
  // With no ad left to close, the callback must not run a second time.
  ads->closeInterstitial();
  EXPECT_EQ(closed, 1);
}

TEST_F(AdMediationTest, FullScreenAdsRunOnUnscaledTimeAndLeaveTheTimeScaleAlone) {
  Env::time().setTimeScale(0.f);  // paused game
  int closed = 0;
  ads->showInterstitial([&] { ++closed; });
  // Stops half a second short of the limit, then runs one second more, so neither check depends on
  // the exact frame on which the ad closes.
  seconds(AdMediation::kInterstitialSeconds - 0.5);
  EXPECT_TRUE(ads->interstitialShowing());
  seconds(1.0);
  EXPECT_FALSE(ads->interstitialShowing()) << "closes by itself so nothing stays stuck";
  EXPECT_EQ(closed, 1);
  // The ad must not unpause the game on its way out.
  EXPECT_EQ(Env::time().timeScale(), 0.f);
}

// The Close button of one full-screen ad in the overlay.
Button* CloseButton(const AdMediation& ads, const char* ad) {
  // A button that exists but is hidden counts as absent, so callers get null unless the ad is
  // really up.
  if (!ads.overlay()) return nullptr;
  Transform* t = ads.overlay()->transform().find(std::string(ad) + "/Close");
  return t && t->gameObject().activeInHierarchy() ? t->gameObject().getComponent<Button>()
                                                  : nullptr;
}

// The game's own screen under the ads: one full-screen button.
class AdOverlayOnScreen : public AdMediationTest {
 protected:
  void SetUp() override {
    AdMediationTest::SetUp();
    Env::setUi(&ui);
    GameObject* canvas = make("Canvas");
    auto* rt = canvas->addComponent<RectTransform>();
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->sizeDelta = {0.f, 0.f};
    // A raised game canvas gives the overlay something to beat; at order 0 a sorting mistake could
    // go unnoticed.
    canvas->addComponent<Canvas>()->sortingOrder = 100;
    GameObject* go = make("Play", canvas);
    auto* prt = go->addComponent<RectTransform>();
    prt->anchorMin = {0.f, 0.f};
    prt->anchorMax = {1.f, 1.f};
    prt->sizeDelta = {0.f, 0.f};
    go->addComponent<Image>();
    play = go->addComponent<Button>();
  }
  void TearDown() override {
    // Env holds a pointer to a member of this fixture, so it is cleared before the fixture goes
    // away.
    Env::setUi(nullptr);
    AdMediationTest::TearDown();
  }
  glm::vec2 centre() const { return {ui.screenWidth() / 2.f, ui.screenHeight() / 2.f}; }
  // Goes through the UI system instead of calling click() on the button, so the system can refuse
  // the click; its reason then appears in the failure message.
  bool clickClose(const char* ad) {
    Button* b = CloseButton(*ads, ad);
    std::string why;
    bool clicked = b && ui.clickObject(b->gameObject(), &why);
    EXPECT_TRUE(clicked) << ad << ": " << why;
    return clicked;
  }

  UISystem ui;
  Button* play = nullptr;
};

struct BannerCase {
  const char* name;
  BannerPosition position;
  BannerType type;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BannerCase& c, std::ostream* os) {
  *os << c.name;
}

class BannerOnScreen : public AdOverlayOnScreen,
                       public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerOnScreen, TakesOnlyAStripAtItsEdge) {
  const BannerCase& c = GetParam();
  ads->showBanner(c.position, c.type);
  ASSERT_NE(ads->overlay(), nullptr);
  Transform* banner = ads->overlay()->transform().find("Banner");
  ASSERT_NE(banner, nullptr);
  // Screen y grows upward, so a top banner ends at y + height = h and a bottom one starts at y =
  // 0. The height limit of 15% would be 108 on a screen 720 high.
  const UIRect r = ui.screenRect(banner->gameObject());
  const float w = static_cast<float>(ui.screenWidth());
  const float h = static_cast<float>(ui.screenHeight());
  if (c.position == BannerPosition::Top)
    EXPECT_FLOAT_EQ(r.y + r.height, h);
  else
    EXPECT_FLOAT_EQ(r.y, 0.f);
  EXPECT_GT(r.height, 0.f);
  EXPECT_LT(r.height, h * 0.15f);
  if (c.type == BannerType::Smart) {
    EXPECT_FLOAT_EQ(r.width, w);
  } else {
    EXPECT_LT(r.width, w);
    EXPECT_FLOAT_EQ(r.center().x, w / 2.f);
  }
  // Passes if the point hits another button or none; what matters is that the click does not reach
  // the game.
  EXPECT_NE(ui.buttonAt(r.center()), play) << "the banner is on top of the game";
  EXPECT_EQ(ui.buttonAt(centre()), play) << "and the rest of the screen is the game's";
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerOnScreen,
    ::testing::Values(BannerCase{"TopStandard", BannerPosition::Top, BannerType::Standard},
                      BannerCase{"TopSmart", BannerPosition::Top, BannerType::Smart},
                      BannerCase{"BottomStandard", BannerPosition::Bottom, BannerType::Standard},
                      BannerCase{"BottomSmart", BannerPosition::Bottom, BannerType::Smart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOverlayOnScreen, FullScreenAdsCoverTheGameAndTheirCloseButtonsCloseThem) {
  int closed = 0;
  ads->showInterstitial([&] { ++closed; });
  ASSERT_NE(ads->overlay(), nullptr);
  EXPECT_EQ(ads->overlay()->getComponent<Canvas>()->sortingOrder,
            AdMediation::kOverlaySortingOrder);
  EXPECT_NE(ui.buttonAt(centre()), play);
  ASSERT_TRUE(clickClose("Interstitial"));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ui.buttonAt(centre()), play) << "nothing left on screen";

  std::vector<bool> rewarded;
  ads->showRewardedVideo([&](bool done, std::string) { rewarded.push_back(done); });
  seconds(2.0);
  // The seconds in the expected label are written out, so a change to kRewardedSeconds needs a
  // change here too.
  auto* label = ads->overlay()->transform().find("RewardedVideo/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->gameObject().getComponent<Text>()->text.find("Reward in 3 s"),
            std::string::npos);
  EXPECT_NE(ui.buttonAt(centre()), play);
  ASSERT_TRUE(clickClose("RewardedVideo"));
  // Closing the video by its button before the end counts as not watched.
  EXPECT_EQ(rewarded, std::vector<bool>{false});

  ads->showSplash();
  EXPECT_NE(ui.buttonAt(centre()), play);
  ASSERT_TRUE(clickClose("Splash"));
  EXPECT_FALSE(ads->splashShowing());
  EXPECT_EQ(ui.buttonAt(centre()), play);
}

TEST_F(AdMediationTest, AnOverlayLeftBehindByAGoneServiceDoesNothing) {
  Button* close = nullptr;
  {
    // The overlay's objects belong to the engine's scene, so they survive this service when the
    // block ends, and the close button can still be clicked.
    AdMediation gone;
    gone.showInterstitial();
    close = CloseButton(gone, "Interstitial");
    ASSERT_NE(close, nullptr);
  }
  // The click reaches a listener set up by a destroyed service, which must notice that and not
  // touch it. Getting through the click and the next frame is the whole check.
  close->click();
  frames(1);
  SUCCEED();
}

struct RewardedCase {
  const char* name;
  // Counted from the start of the video, including the first second that the test always runs.
  std::optional<double> skipAfter;  // none: watched to the end
  bool completed;
};
void PrintTo(const RewardedCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardedVideo : public AdMediationTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideo, ReportsWhetherItWasWatchedAndWhoServedIt) {
  const RewardedCase& c = GetParam();
  std::vector<std::pair<bool, std::string>> calls;
  ads->showRewardedVideo([&](bool done, std::string who) { calls.emplace_back(done, who); });
  EXPECT_TRUE(ads->rewardedShowing());
  EXPECT_FLOAT_EQ(ads->rewardedRemaining(), AdMediation::kRewardedSeconds);
  seconds(1.0);
  // The tolerance allows for the step by which whole frames can miss an exact second.
  EXPECT_NEAR(ads->rewardedRemaining(), AdMediation::kRewardedSeconds - 1.f, 0.05f);
  if (c.skipAfter) {
    // One second has already passed, so a value of 2.0 runs one more second and 1.0 skips straight
    // away.
    seconds(*c.skipAfter - 1.0);
    EXPECT_TRUE(calls.empty());
    ads->skipRewarded();
  } else {
    // Runs the full length on top of the first second, so the end is passed by a second and the
    // video closes by itself.
    seconds(AdMediation::kRewardedSeconds);
  }
  EXPECT_FALSE(ads->rewardedShowing());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, c.completed);
  EXPECT_EQ(calls[0].second, "LocalAds");
  // Another second shows that a finished video does not report again.
  seconds(1.0);
  EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedVideo,
                         ::testing::Values(RewardedCase{"WatchedToTheEnd", std::nullopt, true},
                                           RewardedCase{"SkippedEarly", 2.0, false},
                                           RewardedCase{"SkippedAfterOneSecond", 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, OneFullScreenAdAtATimeAndARefusedOneStillCallsBack) {
  ads->showInterstitial();
  std::vector<bool> rewarded;
  ads->showRewardedVideo([&](bool done, std::string) { rewarded.push_back(done); });
  // The refusal is reported inside the call itself, before any frame runs, so a caller waiting for
  // an answer is not left hanging.
  EXPECT_EQ(rewarded, std::vector<bool>{false});
  EXPECT_FALSE(ads->rewardedShowing());
  int second = 0;
  ads->showInterstitial([&] { ++second; });
  // The refused request gets its callback at once, while the first interstitial stays up.
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(ads->interstitialShowing());

  // A callback may ask for the next ad straight away.
  ads->closeInterstitial();
  ads->showRewardedVideo([&](bool done, std::string) {
    rewarded.push_back(done);
    ads->showInterstitial();
  });
  // The service has to clear the video before it runs the callback. Otherwise the interstitial
  // asked for inside would be refused as a second full-screen ad.
  ads->skipRewarded();
  EXPECT_EQ(rewarded, (std::vector<bool>{false, false}));
  EXPECT_TRUE(ads->interstitialShowing());
}

TEST_F(AdMediationTest, ConsentIsKeptInItsOwnFileAcrossRuns) {
  EXPECT_FALSE(ads->consentWasSet());
  // Refusing is an answer too: consentWasSet turns true while consentAccepted stays false.
  ads->setConsent(false);
  EXPECT_TRUE(ads->consentWasSet());
  EXPECT_FALSE(ads->consentAccepted());
  {
    AdMediation next;
    EXPECT_FALSE(next.consentWasSet()) << "memory only until it is given a file";
    // Naming the file is what loads the stored answer; no call to initialize is needed.
    next.setDataFile(file);
    EXPECT_TRUE(next.consentWasSet());
    EXPECT_FALSE(next.consentAccepted());
    // Overwrites the refusal, so the third service shows that the latest answer is the one kept.
    next.setConsent(true);
  }
  AdMediation third;
  third.setDataFile(file);
  EXPECT_TRUE(third.consentWasSet());
  EXPECT_TRUE(third.consentAccepted());
  // No temporary file may be left beside the real one after saving.
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(AdMediationTest, ConsentGivenBeforeTheFileIsKnownIsCarriedIntoIt) {
  AdMediation early;
  early.setConsent(true);
  early.setDataFile(file);
  EXPECT_TRUE(early.consentAccepted());
  // A second service reads the answer back from disk, which shows that it was written and not just
  // remembered by the first.
  AdMediation later;
  later.setDataFile(file);
  EXPECT_TRUE(later.consentAccepted());
}

TEST_F(AdMediationTest, AConsentValueItDidNotWriteCountsAsNotSet) {
  // The test writes the file itself, so it must create the folder that the fixture only removed.
  fs::create_directories(dir);
  std::ofstream(file) << R"({"consent": 7})";
  AdMediation next;
  next.setDataFile(file);
  EXPECT_FALSE(next.consentWasSet());
  EXPECT_TRUE(Log::seen("ads: ignoring consent value 7"));
}

// Each operation and the one line it writes to the debug writer and the log.
struct CallCase {
  const char* line;
  std::function<void(AdMediation&)> call;
};

TEST_F(AdMediationTest, EveryCallWritesOneLineToTheDebugWriterAndTheLog) {
  std::vector<std::string> hooked;
  ads->onDebugLine = [&](const std::string& line) { hooked.push_back(line); };
  // The order matters because the cases share one service: each show sets up the hide, skip or
  // close after it, and each full-screen ad is gone before the next is asked for. The empty
  // callback passed to the rewarded video is allowed.
  const std::vector<CallCase> cases = {
      {"ads: show banner top standard",
       [](AdMediation& a) { a.showBanner(BannerPosition::Top, BannerType::Standard); }},
      {"ads: show banner bottom smart",
       [](AdMediation& a) { a.showBanner(BannerPosition::Bottom, BannerType::Smart); }},
      {"ads: hide banner", [](AdMediation& a) { a.hideBanner(); }},
      {"ads: hide banner (none shown)", [](AdMediation& a) { a.hideBanner(); }},
      {"ads: show interstitial", [](AdMediation& a) { a.showInterstitial(); }},
      {"ads: close interstitial", [](AdMediation& a) { a.closeInterstitial(); }},
      {"ads: show rewarded video", [](AdMediation& a) { a.showRewardedVideo({}); }},
      {"ads: skip rewarded video", [](AdMediation& a) { a.skipRewarded(); }},
      {"ads: set consent accepted", [](AdMediation& a) { a.setConsent(true); }},
      {"ads: set consent refused", [](AdMediation& a) { a.setConsent(false); }},
      {"ads: show splash", [](AdMediation& a) { a.showSplash(); }},
      {"ads: close splash", [](AdMediation& a) { a.closeSplash(); }},
      {"ads: close splash (none shown)", [](AdMediation& a) { a.closeSplash(); }},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The count does not start at zero, since initialize in SetUp has already run. The hook was
    // attached after that, so hooked holds one line per case.
    const std::size_t before = ads->debugLines().size();
    Log::clearHistory();
    c.call(*ads);
    ASSERT_EQ(ads->debugLines().size(), before + 1);
    EXPECT_EQ(ads->debugLines().back(), c.line);
    EXPECT_EQ(hooked.back(), c.line);
    ASSERT_EQ(Log::history().size(), 1u);
    EXPECT_EQ(Log::history().back(), c.line);
  }
  EXPECT_EQ(hooked.size(), cases.size());
}

TEST_F(AdMediationTest, AFirstRequestInitialisesTheServiceAndABadFrameStepIsIgnored) {
  AdMediation fresh;
  EXPECT_FALSE(fresh.initialized());
  fresh.showRewardedVideo({});
  EXPECT_TRUE(fresh.initialized());
  // The request first initialises the service, so that line comes before the request's own.
  EXPECT_EQ(fresh.debugLines().front(), "ads: initialize");
  // A negative step would add time to the video, and a NaN would spoil the remaining time for
  // good, as no comparison with it holds. Both must leave the full length in place.
  fresh.update(-1.f);
  fresh.update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(fresh.rewardedRemaining(), AdMediation::kRewardedSeconds);
  EXPECT_TRUE(Log::seen("ads: ignoring a frame step"));
}

}  // namespace
}  // namespace od::test
