/*
 * Tests the feed reading, rotation and picture download behind PromoIcon, PromoBanner and
 * CrossPromo. A component fetches the feed, advances its class's pickGame, takes the entry with
 * that id and fetches its picture; icon and banner then show themselves, while the interstitial
 * waits for showCorvelAds. goPromoGame opens the game's link, hides the component and starts over
 * with the next pick. pickGame outlives components and scenes, so several tests set it back to 0
 * between cases. Errors are logged with a prefix that differs by class and leave the component
 * hidden.
 */
#include "game/promo/PromoFeedComponent.h"
#include "platform/core/Env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Scenario.h"
#include "support/PromoFixture.h"

namespace od::test {
namespace {

using PromoFeed = PromoFixture;

TEST_F(PromoFeed, EachClassRotatesThroughTheFeedOnItsOwnAcrossSceneLoads) {
  serveFeed(feedXml(3, games(3)));
  PromoIcon* icon = makeIcon();
  // goPromoGame at the end of a round starts the fetch that settle() waits for in the next, so the
  // loop leaves a fourth fetch under way.
  for (int expected : {1, 2, 3}) {
    settle();
    EXPECT_EQ(alpha(icon), 1.f) << "pick " << expected;
    EXPECT_EQ(label(icon), "Game " + std::to_string(expected));
    EXPECT_EQ(red(icon), 40 * expected);
    EXPECT_TRUE(Log::seen("starting thumb setting : " + server.url(picPath(expected))));
    icon->goPromoGame();
    EXPECT_EQ(os.openedUrls().back(), game(expected).link);
    EXPECT_EQ(alpha(icon), 0.f) << "hidden again while the next game is fetched";
  }

  // A new scene with a new icon goes on with the same rotation; a banner has its own.
  scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Other"));
  PromoIcon* next = makeIcon();
  PromoBanner* banner = makeBanner();
  settle();
  EXPECT_EQ(label(next), "Game 1");
  // The fetch left over from the loop went with the old scene before it could advance the counter.
  // The new icon therefore wraps from 3 to 1; had the old fetch counted, this would be game 2.
  EXPECT_EQ(PromoIcon::pickGame, 1.0);
  EXPECT_EQ(label(banner), "Game 1");
  EXPECT_EQ(red(banner), 40);
  EXPECT_EQ(alpha(banner), 1.f);
  EXPECT_EQ(PromoBanner::pickGame, 1.0);
  // No interstitial was made in this test, so its counter has not moved.
  EXPECT_EQ(CrossPromo::pickGame, 0.0);
}

TEST_F(PromoFeed, APickThatIsThisAppIsSkippedWithAFreshDownload) {
  std::vector<Game> list = games(3);
  // Game 2 now links to this app, so the second pick has to be passed over in favour of game 3.
  list[1].link = kSelfLink;
  serveFeed(feedXml(3, list));
  PromoBanner* banner = makeBanner();
  settle();
  EXPECT_EQ(label(banner), "Game 1");
  banner->goPromoGame();
  settle();
  EXPECT_EQ(logCount("corvel icon name matched"), 1);
  EXPECT_EQ(label(banner), "Game 3");
  EXPECT_EQ(red(banner), 120);
  // One download for game 1, one for pick 2, which turns out to be this app, and one more for pick
  // 3. The skipped game's picture is never requested.
  EXPECT_EQ(server.hits(kFeedPath), 3);
  EXPECT_EQ(server.hits(picPath(2)), 0);
}

// With every game of the rotation being this app the feed is fetched again once per game of
// the rotation, then the component gives up and stays hidden.
TEST_F(PromoFeed, ARotationOfOnlyThisAppRefetchesABoundedNumberOfTimes) {
  struct Case {
    const char* selfLine;
    std::function<Component*()> make;
  };
  Case cases[] = {
      {"ICON name matched", [&] { return makeIcon(); }},
      {"corvel icon name matched", [&] { return makeBanner(); }},
      {"name matched intersitial", [&] { return makeInterstitial(); }},
  };
  for (int count : {1, 2}) {
    std::vector<Game> list = games(count);
    for (Game& g : list) g.link = kSelfLink;
    serveFeed(feedXml(count, list));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.selfLine) + ", count " + std::to_string(count));
      scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Fresh"));
      Log::clearHistory();
      // Hits add up over the whole test, so each case is measured from its own starting count.
      int before = server.hits(kFeedPath);
      Component* promo = c.make();
      settle();
      // Extra frames give an unwanted further fetch the time to show up in the counts.
      frames(30);
      // The first download plus one repeat for each game of the rotation: 2 for a count of 1, and
      // 3 for a count of 2.
      EXPECT_EQ(server.hits(kFeedPath) - before, count + 1);
      EXPECT_EQ(logCount(c.selfLine), count + 1);
      EXPECT_EQ(logCount("every game in the rotation is this app"), 1);
      EXPECT_EQ(alpha(promo), 0.f);
      EXPECT_EQ(Env::http().pending(), 0u);
    }
  }
  EXPECT_EQ(server.hits(picPath(1)), 0);
}

TEST_F(PromoFeed, PicksBeyondTheListedGamesPrepareNothing) {
  // The feed announces 5 games but lists 3. The rotation follows the announced count, so picks 4
  // and 5 come up without an entry to show.
  serveFeed(feedXml(5, games(3)));
  PromoIcon* icon = makeIcon();
  const struct {
    int pick;
    bool shown;
  } expected[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {1, true}};
  for (const auto& e : expected) {
    settle();
    EXPECT_EQ(PromoIcon::pickGame, e.pick);
    EXPECT_EQ(alpha(icon), e.shown ? 1.f : 0.f) << "pick " << e.pick;
    if (e.shown) {
      EXPECT_EQ(label(icon), "Game " + std::to_string(e.pick));
    }
    // This moves the rotation on even from a pick that shows nothing: 4 leads to 5, and 5 wraps to
    // 1.
    icon->goPromoGame();
  }
  // Game 1 is picked in the first and the last row, and its picture is downloaded both times.
  EXPECT_EQ(server.hits(picPath(1)), 2);
  EXPECT_EQ(server.hits(picPath(4)), 0);
}

TEST_F(PromoFeed, DownloadErrorsLogTheComponentsPrefixAndTheErrorText) {
  struct Case {
    const char* prefix;
    std::function<Component*()> make;
  };
  Case cases[] = {
      {"ICON ERROR: ", [&] { return makeIcon(); }},
      {"Corvel icon ERROR: ", [&] { return makeBanner(); }},
      {"Corvel Interstitial ERROR: ", [&] { return makeInterstitial(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // Nothing served at the feed's address.
    Component* promo = c.make();
    settle();
    // The history is kept across rows; that works because no prefix contains another and the two
    // error texts differ.
    EXPECT_TRUE(Log::seen(std::string(c.prefix) + "HTTP error 404"));
    EXPECT_EQ(alpha(promo), 0.f);

    // No server set at all.
    PromoSettings::Instance().setServer("");
    promo = c.make();
    settle();
    EXPECT_TRUE(Log::seen(std::string(c.prefix) + "no address given"));
    EXPECT_EQ(alpha(promo), 0.f);
    // Puts the address back so that the next class meets the 404 first and not a missing address.
    PromoSettings::Instance().setServer(server.url());
  }
}

TEST_F(PromoFeed, AMalformedFeedStopsAtItsFirstFaultAndStaysHidden) {
  // A sound entry for game 1, placed after the fault in the rows that use it. With pickGame at 0
  // it would be the next pick, so a reader that carried on past the fault would request its
  // picture and break the hit count at the end.
  const std::string g1 = "<game id=\"1\"><promoText>Game 1</promoText><thumbURL>" +
                         server.url(picPath(1)) + "</thumbURL><Link>x</Link></game>";
  struct Case {
    std::string feed;
    std::string error;
    // A fault in the count element, or text that is not XML, ends the read before the pick moves.
    // A fault in a game entry comes later, so pickGame has already gone from 0 to 1 although
    // nothing is shown.
    bool pickAdvanced;
  } cases[] = {
      {"<games><count/>" + g1 + "</games>", "a count without an id", false},
      {"<games><count id=\"40000\"/>" + g1 + "</games>", "count id \"40000\"", false},
      {"<games><count id=\"3x\"/>" + g1 + "</games>", "count id \"3x\"", false},
      {"<games><game/>" + g1 + "</games>", "a game without an id", true},
      {"<games><game id=\"40000\"/>" + g1 + "</games>", "game id \"40000\"", true},
      {"<games><game id=\"1\"><promoText>a</promoText><Link>x</Link></game></games>",
       "game 1 has no thumbURL", true},
      {"this is not XML at all", "not XML", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Fresh"));
    PromoIcon::pickGame = 0;
    serveFeed(c.feed);
    PromoIcon* icon = makeIcon();
    settle();
    EXPECT_TRUE(Log::seen("ICON ERROR: malformed feed: " + c.error));
    EXPECT_EQ(alpha(icon), 0.f);
    EXPECT_EQ(PromoIcon::pickGame, c.pickAdvanced ? 1.0 : 0.0);
  }
  EXPECT_EQ(server.hits(picPath(1)), 0);
}

TEST_F(PromoFeed, IdsAreSixteenBitDecimalIntegers) {
  // Blanks around the number and a plus sign are accepted. The limits -32768 and 32767 are still
  // valid, while one step beyond either is refused and not wrapped. Characters left over after the
  // digits, as in 1.0, 0x10 or 1 2, refuse the whole text.
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"3", true, 3},           {" 3 ", true, 3},          {"+7", true, 7},
               {"-32768", true, -32768}, {"32767", true, 32767},    {"32768", false, 0},
               {"-32769", false, 0},     {"99999999999", false, 0}, {"", false, 0},
               {"-", false, 0},          {"1.0", false, 0},         {"0x10", false, 0},
               {"1 2", false, 0}};
  for (const Case& c : cases) {
    int v = 0;
    EXPECT_EQ(PromoFeedComponent::ParseId(c.text, v), c.ok) << '"' << c.text << '"';
    // What a refused text leaves in v is not laid down here, so only accepted ones are compared.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(PromoFeed, APictureThatIsNotAPngOrJpegLeavesTheComponentHidden) {
  // Every row is sent as image/png, so the declared type does not help and the bytes decide. The
  // bmp row is a real picture in a format that is not accepted.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"page", "<html>404 page with a 200</html>", "ICON ERROR: not an image"},
      // Once crashed the game from the download thread.
      {"pnm", "P5\n4096 4096\n65535\n", "ICON ERROR: not an image: neither PNG nor JPEG"},
      {"bmp", SolidPicture(PictureFormat::Bmp, 2, 2, 200, 0, 0),
       "ICON ERROR: not an image: neither PNG nor JPEG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Fresh"));
    PromoIcon::pickGame = 0;
    server.serve(std::string("/pics/") + c.name, c.bytes, "image/png");
    std::vector<Game> list = games(1);
    list[0].thumb = server.url(std::string("/pics/") + c.name);
    serveFeed(feedXml(1, list));
    PromoIcon* icon = makeIcon();
    settle();
    EXPECT_EQ(alpha(icon), 0.f);
    // red() gives -1 here as no picture was set, and the label is empty even though the feed did
    // supply a text.
    EXPECT_EQ(red(icon), -1);
    EXPECT_EQ(label(icon), "");
    EXPECT_TRUE(Log::seen(c.error));
  }
}

// A feed with thousands of entries of the picked id fetches one picture, the last one read's.
TEST_F(PromoFeed, ManyEntriesOfOneIdFetchOnePicture) {
  // All entries share the id 1, and the last one read wins. Of 5 that is Copy 5; of 2000 only the
  // first 1000 are read, so Copy 1000 is shown and not Copy 2000.
  const struct {
    int entries;
    int shown;  // the entry whose text and picture win
  } cases[] = {{5, 5}, {2000, static_cast<int>(PromoFeedComponent::kMaxFeedGames)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Fresh"));
    PromoIcon::pickGame = 0;
    Log::clearHistory();
    std::vector<Game> list;
    // A folder for each case keeps the hits of the first out of the sum for the second.
    const std::string dir = "/many" + std::to_string(c.entries) + "/";
    for (int i = 1; i <= c.entries; ++i) {
      Game g = game(1);
      g.text = "Copy " + std::to_string(i);
      g.thumb = server.url(dir + std::to_string(i) + ".png");
      server.serve(dir + std::to_string(i) + ".png",
                   SolidPng(2, 2, static_cast<std::uint8_t>(i % 256), 0, 0,
                            static_cast<std::uint8_t>(i % 256)),
                   "image/png");
      list.push_back(g);
    }
    serveFeed(feedXml(3, list));
    PromoIcon* icon = makeIcon();
    settle();
    EXPECT_EQ(alpha(icon), 1.f);
    EXPECT_EQ(label(icon), "Copy " + std::to_string(c.shown));
    // For 1000 this is 232, while entry 2000 would have given 208, so the colour confirms that the
    // picture belongs to the entry whose text is shown.
    EXPECT_EQ(red(icon), c.shown % 256);
    int fetched = 0;
    // Summed over all entries, so a download started for an entry that was later overruled would
    // be counted too.
    for (int i = 1; i <= c.entries; ++i) fetched += server.hits(dir + std::to_string(i) + ".png");
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(logCount("ICON ERROR: the feed lists 2000 games; only the first 1000 are read"),
              c.entries > 1000 ? 1 : 0);
  }
}

// A newer pick drops the picture still on its way for the older one: it never shows.
TEST_F(PromoFeed, ANewerPickCancelsThePictureOfTheOlder) {
  serveFeed(feedXml(3, games(3)));
  server.hold(picPath(1));
  PromoIcon* icon = makeIcon();
  CrossPromo* interstitial = makeInterstitial();
  ASSERT_TRUE(runUntil([&] { return server.waiting(); }));
  // Both downloads must have reached the server before the newer picks are made, or there would be
  // no older picture left to drop.
  ASSERT_TRUE(runUntil([&] { return server.hits(picPath(1)) == 2; })) << "both ask for game 1";

  // Two ways to a newer pick: goPromoGame for the icon and requestCorvelAds for the interstitial.
  // Each class's counter goes from 1 to 2.
  icon->goPromoGame();
  interstitial->requestCorvelAds();
  // Picture 2 is not held, so the icon can show game 2 while the answers for picture 1 are still
  // kept back.
  ASSERT_TRUE(runUntil([&] { return alpha(icon) == 1.f && server.hits(picPath(2)) == 2; }));
  EXPECT_EQ(label(icon), "Game 2");
  EXPECT_EQ(red(icon), 80);

  server.release();
  settle();
  // Some frames more, in which a late picture 1 would have the chance to overwrite game 2.
  frames(3);
  EXPECT_EQ(label(icon), "Game 2") << "the older pick's picture came in and was dropped";
  EXPECT_EQ(red(icon), 80);
  interstitial->showCorvelAds();
  EXPECT_EQ(label(interstitial), "Game 2");
  EXPECT_EQ(red(interstitial), 80);
  EXPECT_EQ(alpha(interstitial), 1.f);
}

// Play never waits on the feed: frames keep coming while the worker waits for the time-out.
class Ticker final : public Component {
  OD_COMPONENT(Ticker)
 public:
  int updates = 0;
  void update() override { ++updates; }
};

TEST_F(PromoFeed, AServerThatNeverAnswersTimesOutAndPlayGoesOn) {
  SilentServer silent;
  ASSERT_TRUE(silent.ok());
  HttpClient::Settings s = Env::http().settings();
  // A short limit keeps the test quick, since the silent server makes the request run for all of
  // it.
  s.totalTimeoutMs = 300;
  Env::http().setSettings(s);
  auto* ticker = make("Ticker")->addComponent<Ticker>();
  PromoIcon* icon = makeIcon();
  // Set before the component's first frame, which is when it asks for the feed.
  icon->crossPromoXMLUrlWeb = silent.url(kFeedPath);
  // Counts how often the condition is polled; from here on the name hides the fixture's frames().
  int frames = 0;
  ASSERT_TRUE(runUntil([&] {
    ++frames;
    return Log::seen("ICON ERROR: Timeout");
  }));
  EXPECT_GE(ticker->updates, frames - 2);
  // Needed beside the check above: had the download blocked play, there would have been few polls
  // as well, and that comparison could still hold. This one demands that updates really took place
  // during the wait.
  EXPECT_GT(ticker->updates, 2);
  EXPECT_EQ(alpha(icon), 0.f);
}

TEST_F(PromoFeed, TheFeedAddressFollowsTheRunningPlatform) {
  // A component built on the spot already has its addresses, made from the server that is set at
  // that moment.
  EXPECT_EQ(PromoIcon().crossPromoXMLUrlAndroid, server.url("/Int_Brightmoor_Google.xml"));
  EXPECT_EQ(PromoIcon().crossPromoXMLUrlIOS, server.url("/Int_Brightmoor_Apple.xml"));
  EXPECT_EQ(PromoIcon().crossPromoXMLUrlWeb, server.url("/Int_Brightmoor_Google.xml"));

  std::vector<Game> apple = games(1);
  apple[0].text = "Apple game";
  serveFeed(feedXml(1, games(1)));
  serveFeed(feedXml(1, apple), "/Int_Brightmoor_Apple.xml");
  serveFeed(feedXml(1, games(1)), "/android.xml");
  const struct {
    const char* platform;
    const char* path;
    const char* shown;
  } cases[] = {{OperatingSystem::kAndroid, "/android.xml", "Game 1"},
               {OperatingSystem::kIPhone, "/Int_Brightmoor_Apple.xml", "Apple game"},
               {"WebGLPlayer", kFeedPath, "Game 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    os.setPlatformForTests(std::string(c.platform));
    int before = server.hits(c.path);
    PromoIcon* icon = makeIcon();
    icon->crossPromoXMLUrlAndroid = server.url("/android.xml");  // a scene's own address
    settle();
    EXPECT_EQ(server.hits(c.path), before + 1);
    EXPECT_EQ(label(icon), c.shown);
  }
}

// The sample feed that scripts/serve-promo.sh serves, with its pictures, at this test's server.
TEST_F(PromoFeed, TheShippedSampleFeedRotatesThroughItsThreeGames) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(OD_ASSET_DIR) + "/promo/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string feed = read("Int_Brightmoor_Google.xml");
  // Without this address in the sample the loop below would change nothing, and the pictures would
  // be requested from somewhere other than the test server.
  ASSERT_NE(feed.find("http://127.0.0.1:8642"), std::string::npos);
  // Each pass replaces one occurrence and searches from the start again, so the loop ends only if
  // the test server's address does not contain the sample's.
  for (std::size_t at; (at = feed.find("http://127.0.0.1:8642")) != std::string::npos;)
    feed.replace(at, std::string("http://127.0.0.1:8642").size(), server.url());
  serveFeed(feed);
  for (int i = 1; i <= 3; ++i) {
    std::string name = "game" + std::to_string(i) + ".png";
    server.serve("/" + name, read(name), "image/png");
  }
  PromoIcon* icon = makeIcon();
  for (const char* expected : {"Tow Truck Rescue", "City Bus Driver", "Fire Brigade Hero"}) {
    settle();
    EXPECT_EQ(alpha(icon), 1.f) << expected;
    EXPECT_EQ(label(icon), expected);
    EXPECT_EQ(pictures.at(icon)->pixelWidth(), 256);
    icon->goPromoGame();
  }
  EXPECT_EQ(os.openedUrls().size(), 3u);
}

// A headless run of 3 s shows the main menu as a player sees it after 3 s: the frames keep to
// the real clock while the feed and the picture are on their way, instead of running the 3 s
// out before either has arrived.
TEST_F(PromoFeed, AHeadlessRunOfThreeSecondsShowsWhatAPlayerSeesAfterThree) {
  serveFeed(feedXml(3, games(3)));
  engine->scenes().setAssetDir(OD_ASSET_DIR);
  ASSERT_TRUE(engine->scenes().loadBuildList());
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("MainMenu", &error)) << error;
  Scenario run(*engine, kFrame);
  run.setPacing(Scenario::Clock::realTime());
  run.advance(3.0);

  GameObject* icon = engine->scenes().activeScene()->findPath("/Canvas/PromoIcon");
  ASSERT_TRUE(icon);
  EXPECT_GE(server.hits(picPath(1)), 1);
  EXPECT_EQ(alpha(icon->getComponent<PromoIcon>()), 1.f);
  // This icon comes from the scene file and not from makeIcon, so its text is reached through the
  // child object's name.
  EXPECT_EQ(icon->transform().find("Name")->gameObject().getComponent<Text>()->text, "Game 1");
}

}  // namespace
}  // namespace od::test
