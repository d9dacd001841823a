/*
 * Starts the loading screen in an empty scene and checks its three jobs: putting up the banner,
 * showing a tip for the chosen level, and opening the play scene after a delay. The ad service's
 * debug lines serve as the record of what was requested and in which order. Tips depend on the
 * stored level and on the input device used last, so both are set before the component starts.
 */
#include "game/menus/LoadingScene.h"

#include <string>
#include <vector>

#include "game/menus/MenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace od::test {
namespace {

class LoadingSceneTest : public MenuFixture {
 protected:
  // GamePlay must be loadable for the timed change to succeed. The live scene is then set by hand,
  // so a test can add the component and fill its fields before the first frame.
  void SetUp() override {
    MenuFixture::SetUp();
    emptyScenes({"LoadingScene", "GamePlay"});
    newScene("LoadingScene");
  }
  // The banner requests written so far, oldest first.
  std::vector<std::string> bannerRequests() const {
    // Other ad lines are dropped, so a test can compare the full list without depending on
    // unrelated requests.
    std::vector<std::string> out;
    for (const std::string& line : ads.debugLines())
      if (line.find("banner") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(LoadingSceneTest, ShowsATopBannerThenOpensThePlaySceneAfterTwoSeconds) {
  // With a banner already up in another place and size, the start has to hide it before showing
  // its own, and the list below checks that order.
  ads.showBanner(BannerPosition::Bottom, BannerType::Smart);  // left over from elsewhere
  Env::time().setTimeScale(0.f);
  make("Loading")->addComponent<LoadingScene>();
  frames(1);

  EXPECT_FLOAT_EQ(Env::time().timeScale(), 1.f);
  EXPECT_EQ(bannerRequests(),
            (std::vector<std::string>{"ads: show banner bottom smart", "ads: hide banner",
                                      "ads: show banner top standard"}));
  EXPECT_TRUE(ads.bannerVisible());
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
  EXPECT_EQ(ads.bannerType(), BannerType::Standard);
  EXPECT_FALSE(ads.interstitialShowing());

  // Frames last a sixtieth of a second, so these 118 end just short of the two seconds; the three
  // after them make 121, about 2.02 s, and cross it.
  frames(118);  // 1.97 s after the start
  EXPECT_EQ(sceneName(), "LoadingScene");
  EXPECT_FALSE(engine->scenes().loadPending());
  frames(3);
  EXPECT_EQ(sceneName(), "GamePlay");
  // The play scene hides it; the loading screen leaves it up.
  EXPECT_TRUE(ads.bannerVisible());
}

TEST_F(LoadingSceneTest, TipsAreChosenByLevelAndNameTheKeysInThePlayersHands) {
  struct Case {
    int level;
    bool controller;
    const char* shown;
  };
  // Three tips are taken in turn: level 1 reads the first, level 3 the last and level 4 wraps to
  // the first. Only known action names in braces are replaced; an unknown name or an unclosed
  // brace is printed as it is.
  const Case cases[] = {
      {1, false, "Press E at a checkpoint."},
      {1, true, "Press X at a checkpoint."},
      {2, false, "Esc pauses, {nothing} stays as written, {unclosed"},
      {2, true, "Start pauses, {nothing} stays as written, {unclosed"},
      {3, false, "No keys here."},
      {4, false, "Press E at a checkpoint."},  // round again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.controller ? " controller" : " keyboard"));
    Preferences::DropInstance();
    Env::store().setInt("level", c.level);
    newScene("LoadingScene");
    // The tip names keys for the device touched last. Each row touches its own device first,
    // because the row before may have left the other one in use.
    if (c.controller) engine->input().pressButton("dpup");
    if (!c.controller) engine->input().pressKey("F13");
    engine->input().releaseAll();
    // Lets the input be taken in before the loading screen exists, so its start already sees the
    // right device.
    frames(1);
    GameObject* label = make("Tip");
    auto* tip = label->addComponent<Text>();
    auto* loading = make("Loading")->addComponent<LoadingScene>();
    // Fields are filled before the next frame, which starts the component and writes the text.
    loading->tip = tip;
    loading->tips = {"Press {interact} at a checkpoint.",
                     "{pause} pauses, {nothing} stays as written, {unclosed", "No keys here."};
    frames(1);
    EXPECT_EQ(tip->text, c.shown);
  }
}

TEST_F(LoadingSceneTest, TheBannerSlotShowsTheGamesOwnHouseAd) {
  auto* loading = make("Loading")->addComponent<LoadingScene>();
  loading->houseBanner = Sprite{"ui/house_banner.png"};
  loading->houseBannerText = "Play more police games!";
  frames(1);
  ads.update(0.f);  // the service draws its overlay in the active scene
  ASSERT_NE(ads.overlay(), nullptr);
  Transform* banner = ads.overlay()->transform().find("Banner");
  // Fatal, since the lines below go through this pointer.
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->gameObject().activeInHierarchy());
  auto* image = banner->gameObject().getComponent<Image>();
  EXPECT_EQ(image->sprite, Sprite{"ui/house_banner.png"});
  EXPECT_EQ(image->color, glm::vec4(1.f)) << "the picture as drawn, not tinted";
  EXPECT_EQ(banner->find("Label")->gameObject().getComponent<Text>()->text,
            "Play more police games!");
  // With nothing left over, the hide is logged as having found no banner. The exact list also
  // shows that the house picture added no line of its own.
  EXPECT_EQ(bannerRequests(), (std::vector<std::string>{"ads: hide banner (none shown)",
                                                        "ads: show banner top standard"}))
      << "setting the picture is no ad request";
}

}  // namespace
}  // namespace od::test
