#include "game/menus/LoadingScene.h"

#include <string>
#include <vector>

#include "game/menus/MenuFixture.h"
#include "platform/core/Time.h"

namespace od::test {
namespace {

class LoadingSceneTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    emptyScenes({"LoadingScene", "GamePlay"});
    newScene("LoadingScene");
  }
  // The banner requests written so far, oldest first.
  std::vector<std::string> bannerRequests() const {
    std::vector<std::string> out;
    for (const std::string& line : ads.debugLines())
      if (line.find("banner") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(LoadingSceneTest, ShowsATopBannerThenOpensThePlaySceneAfterTwoSeconds) {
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

  frames(118);  // 1.97 s after the start
  EXPECT_EQ(sceneName(), "LoadingScene");
  EXPECT_FALSE(engine->scenes().loadPending());
  frames(3);
  EXPECT_EQ(sceneName(), "GamePlay");
  // The play scene hides it; the loading screen leaves it up.
  EXPECT_TRUE(ads.bannerVisible());
}

}  // namespace
}  // namespace od::test
