/*
 * Lets a test put promotion components in front of a feed it writes itself and see what they show.
 * Set-up points the process-wide environment and promotion settings at this fixture's own server
 * and OS object, and tear-down detaches them again. A test typically builds a feed with games()
 * and feedXml(), publishes it with serveFeed(), creates a component through makePromo(), then
 * drives frames with settle() or runUntil(). The label and picture wired to each component are
 * remembered by its pointer, so label() and red() can read the result back.
 */
#pragma once
// The cross-promotion components against a real feed server on 127.0.0.1: games 1 to 5 each
// have a picture whose red channel is 40 times the game's number.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/promo/CrossPromo.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"
#include "game/promo/PromoSettings.h"
#include "platform/core/Env.h"
#include "platform/net/HttpClient.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

namespace od::test {

class PromoFixture : public EngineFixture {
 protected:
  static constexpr const char* kFeedPath = "/Int_Brightmoor_Google.xml";
  // Carries the same id that SetUp gives the OS object, so a feed entry with this link advertises
  // the running app itself; the links from game() use other ids.
  static constexpr const char* kSelfLink =
      "https://play.google.com/store/apps/details?id=com.onduty.game";

  struct Game {
    std::string id;  // as written in the feed
    std::string text;
    std::string thumb;
    std::string link;
  };

  void SetUp() override {
    EngineFixture::SetUp();
    // A failed assertion here leaves SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(server.ok());
    Env::setOs(&os);
    os.setAppIdentifier("com.onduty.game");
    HttpClient::Settings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    Env::http().setSettings(s);
    Env::http().setNetworkEnabled(true);
    PromoSettings::Instance().setServer(server.url());
    // These are statics and outlive a test, so each test starts them from 0.
    CrossPromo::pickGame = 0;
    PromoBanner::pickGame = 0;
    PromoIcon::pickGame = 0;
    // The corner argument repeats the red value because its default of 0 would blacken the
    // top-left pixel; game 3 is 120 in all four pixels. Red has to fit in a byte: 6 would give
    // 240, but 7 gives 280, which wraps to 24.
    for (int i = 1; i <= 5; ++i)
      server.serve(picPath(i),
                   SolidPng(2, 2, static_cast<std::uint8_t>(40 * i), 0, 0,
                            static_cast<std::uint8_t>(40 * i)),
                   "image/png");
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Env holds the address of a member, so it must let go before the fixture is destroyed.
    Env::setOs(nullptr);
    PromoSettings::Instance().setServer("");
    Env::http().setSettings({});
  }

  static std::string picPath(int i) { return "/pics/" + std::to_string(i) + ".png"; }
  // Any number is accepted, but only 1 to 5 have a picture on the server.
  Game game(int i) const {
    return {std::to_string(i), "Game " + std::to_string(i), server.url(picPath(i)),
            "https://play.google.com/store/apps/details?id=com.maker.game" + std::to_string(i)};
  }
  std::vector<Game> games(int n) const {
    std::vector<Game> out;
    for (int i = 1; i <= n; ++i) out.push_back(game(i));
    return out;
  }
  // The count is independent of the list, so a feed can claim 3 games and hold 2, or leave the
  // element out with nullopt. Strings go in unescaped.
  static std::string feedXml(std::optional<int> count, const std::vector<Game>& list) {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n";
    if (count) x += "  <count id=\"" + std::to_string(*count) + "\"/>\n";
    for (const Game& g : list)
      x += "  <game id=\"" + g.id + "\">\n    <promoText>" + g.text + "</promoText>\n" +
           "    <thumbURL>" + g.thumb + "</thumbURL>\n    <Link>" + g.link + "</Link>\n" +
           "  </game>\n";
    return x + "</games>\n";
  }
  void serveFeed(const std::string& xml, const std::string& path = kFeedPath) {
    server.serve(path, xml, "text/xml");
  }

  // One frame, the downloads handed back first as the engine does.
  void step() {
    Env::http().poll();
    engine->frame(kFrame);
  }
  // Frames until nothing is downloading any more (the wall clock only bounds the wait).
  void settle(double wallSeconds = 10.0) {
    // The loop body runs at least once, and the poll that empties the queue is still followed by a
    // frame. On timeout the assertion returns from settle() only; the calling test carries on.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    do {
      step();
      std::this_thread::yield();
    } while (Env::http().pending() > 0 && std::chrono::steady_clock::now() < end);
    ASSERT_EQ(Env::http().pending(), 0u) << "downloads still running";
  }
  bool runUntil(const std::function<bool()>& cond, double wallSeconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the clock, so one that already holds costs no frame and
    // success on the last step still counts.
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::yield();
    }
    return true;
  }

  template <class T>
  T* makePromo(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = make(name, parent);
    go->addComponent<CanvasGroup>();
    T* promo = go->addComponent<T>();
    labels[promo] = make(name + "Label", go)->addComponent<Text>();
    pictures[promo] = make(name + "Picture", go)->addComponent<RawImage>();
    // The field names differ by class, so only the matching branch may be compiled. The fields are
    // filled after addComponent returns but before the next frame.
    if constexpr (std::is_same_v<T, PromoIcon>) {
      promo->gameName = labels[promo];
      promo->promoImage = pictures[promo];
    } else if constexpr (std::is_same_v<T, PromoBanner>) {
      promo->bannerText = labels[promo];
      promo->promoImage = pictures[promo];
    } else {
      promo->txtTitle = labels[promo];
      promo->imgPromo512 = pictures[promo];
    }
    return promo;
  }
  PromoIcon* makeIcon() { return makePromo<PromoIcon>("Icon"); }
  PromoBanner* makeBanner() { return makePromo<PromoBanner>("Banner"); }
  // The interstitial under its own canvas.
  CrossPromo* makeInterstitial(int sortingOrder = 0) {
    GameObject* canvas = make("PromoCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return makePromo<CrossPromo>("Interstitial", canvas);
  }

  static float alpha(const Component* promo) { return promo->getComponent<CanvasGroup>()->alpha; }
  // Throws std::out_of_range for a component that makePromo() did not create.
  std::string label(const Component* promo) { return labels.at(promo)->text; }
  // The shown picture's red channel: 40 x the game's number; -1 with no picture.
  int red(const Component* promo) {
    const RawImage* img = pictures.at(promo);
    return img->hasPixels() ? img->pixels()[0] : -1;
  }
  // Counts lines, not occurrences: a line with the fragment twice adds one.
  static int logCount(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : Log::history())
      if (line.find(fragment) != std::string::npos) ++n;
    return n;
  }

  LocalHttpServer server;
  OperatingSystem os;
  std::map<const Component*, Text*> labels;
  std::map<const Component*, RawImage*> pictures;
};

}  // namespace od::test
