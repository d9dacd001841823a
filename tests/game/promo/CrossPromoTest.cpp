/*
 * Exercises the interstitial CrossPromo against a test server. The component fetches the feed and
 * then a picture by itself, but shows only when showCorvelAds is called with the picture in hand;
 * being shown is seen in both its canvas's enabled flag and its CanvasGroup's alpha. Opening or
 * closing the promo hides it and starts fetching the next pick. Further tests cover its canvas
 * order and feeds or pictures that fail.
 */
#include "game/promo/CrossPromo.h"

#include <gtest/gtest.h>

#include "support/PromoFixture.h"

namespace od::test {
namespace {

using CrossPromoTest = PromoFixture;

TEST_F(CrossPromoTest, ShowsOnlyOnceThePictureHasArrived) {
  serveFeed(feedXml(3, games(3)));
  // Holding this picture stops the component between feed and picture, so that state can be
  // examined.
  server.hold(picPath(1));
  // Nothing set per scene: the title and picture are found by their objects' names.
  GameObject* canvas = make("PromoCanvas");
  Canvas* own = canvas->addComponent<Canvas>();
  GameObject* go = make("Interstitial", canvas);
  go->addComponent<CanvasGroup>();
  auto* promo = go->addComponent<CrossPromo>();
  Text* title = make("_t8t_title", go)->addComponent<Text>();
  RawImage* picture = make("_promo512", go)->addComponent<RawImage>();

  promo->showCorvelAds();  // no feed yet: not a word
  EXPECT_TRUE(Log::history().empty());

  // The picture is requested only after the feed was read, which is why the title is already
  // filled in while the canvas is off.
  ASSERT_TRUE(runUntil([&] { return server.waiting(); }));
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(title->text, "Game 1");
  promo->showCorvelAds();
  EXPECT_EQ(logCount("no ads available"), 1);
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(go->getComponent<CanvasGroup>()->alpha, 0.f);

  server.release();
  settle();
  EXPECT_FALSE(own->enabled()) << "waits to be asked";
  promo->showCorvelAds();
  EXPECT_TRUE(own->enabled());
  EXPECT_EQ(go->getComponent<CanvasGroup>()->alpha, 1.f);
  ASSERT_TRUE(picture->hasPixels());
  // The red value is 40 times the game's number: 40 here for game 1, 80 below for game 2.
  EXPECT_EQ(picture->pixels()[0], 40);

  promo->goPromoGame();
  EXPECT_EQ(os.openedUrls().back(), game(1).link);
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(go->getComponent<CanvasGroup>()->alpha, 0.f);
  settle();
  EXPECT_EQ(title->text, "Game 2");
  promo->showCorvelAds();
  EXPECT_EQ(picture->pixels()[0], 80);

  promo->closePromoGame();
  EXPECT_FALSE(own->enabled());
  settle();
  EXPECT_EQ(title->text, "Game 3");
}

TEST_F(CrossPromoTest, ItsCanvasEndsInFrontByListingOrder) {
  PromoSettings::Instance().setServer("");  // the canvas is raised whatever the feed does
  // The highest other canvas has order 4, so 5 is enough to be in front. Created after that
  // canvas, the interstitial ends at 6, so the result depends on its position and not only on the
  // orders.
  struct Case {
    int ownPosition;  // among the canvases 4 and 2
    int expected;
  } cases[] = {{0, 5}, {1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownPosition);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Canvases"));
    std::vector<int> others{4, 2};
    CrossPromo* promo = nullptr;
    for (int i = 0; i < 3; ++i) {
      if (i == c.ownPosition) {
        promo = makeInterstitial(0);
      } else {
        // Orders are taken from the front, so an own position of 1 creates 4, the interstitial,
        // then 2.
        int order = others.front();
        others.erase(others.begin());
        make("Other" + std::to_string(order))->addComponent<Canvas>()->sortingOrder = order;
      }
    }
    frames(1);
    auto* own = promo->transform().parent()->gameObject().getComponent<Canvas>();
    EXPECT_EQ(own->sortingOrder, c.expected);
    EXPECT_FALSE(own->enabled());
  }
}

TEST_F(CrossPromoTest, OnlyAFeedReadWithoutAFaultMakesItReady) {
  struct Case {
    std::string feed;
    // True where showCorvelAds answers that no ads are available, which takes a feed read to its
    // end; after a faulty feed the call logs nothing.
    bool network;
  } cases[] = {
      {"<games/>", true},  // read fine, nothing to show
      {feedXml(5, {}), true},
      {"<games><count/></games>", false},
      {"<games><game><promoText/></game></games>", false},
      {"not XML", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Fresh"));
    Log::clearHistory();
    serveFeed(c.feed);
    CrossPromo* promo = makeInterstitial();
    settle();
    promo->showCorvelAds();
    EXPECT_EQ(logCount("no ads available"), c.network ? 1 : 0);
    EXPECT_EQ(alpha(promo), 0.f);
  }
}

TEST_F(CrossPromoTest, APictureThatFailedIsNeverShown) {
  // Sent with an image type and a good status, so it is the contents that get refused.
  server.serve("/pics/page.png", "not a picture", "image/png");
  std::vector<Game> list = games(1);
  list[0].thumb = server.url("/pics/page.png");
  serveFeed(feedXml(1, list));
  CrossPromo* promo = makeInterstitial();
  settle();
  EXPECT_TRUE(Log::seen("Corvel Interstitial ERROR: not an image"));
  promo->showCorvelAds();
  EXPECT_EQ(logCount("no ads available"), 1);
  EXPECT_EQ(alpha(promo), 0.f);
  EXPECT_FALSE(promo->transform().parent()->gameObject().getComponent<Canvas>()->enabled());
}

}  // namespace
}  // namespace od::test
