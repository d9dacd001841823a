// libFuzzer target: whatever a feed server sends, reading it as a cross-promotion feed must end
// in a clean state (a prepared game, or one log line), never a crash, a hang or a leak.
// Built and run by scripts/fuzz-feed.sh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/promo/CrossPromo.h"
#include "game/promo/PromoIcon.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Env.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OperatingSystem.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace {

struct World {
  od::Engine engine;
  od::OperatingSystem os;
  World() {
    od::Log::SetEcho(false);
    // Thumbnails and refetches named by the input must never reach the network.
    od::HttpClient::shared().setNetworkEnabled(false);
    os.setAppIdentifier("com.onduty.game");
    od::Env::setOs(&os);
  }
  void frame() {
    od::HttpClient::shared().poll();
    engine.frame(1.f / 60.f);
  }
};

template <class T>
T* makePromo(od::Scene& scene, od::GameObject* parent) {
  od::GameObject* go = scene.CreateObject("Promo", parent ? &parent->transform() : nullptr);
  go->AddComponent<od::CanvasGroup>();
  return go->AddComponent<T>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World();  // lives for the whole run, like the game's services
  od::Scene& scene = world->engine.scenes().setActiveScene(std::make_unique<od::Scene>("Fuzz"));
  od::PromoIcon::pickGame = 0;
  od::CrossPromo::pickGame = 0;

  auto* icon = makePromo<od::PromoIcon>(scene, nullptr);
  icon->gameName = scene.CreateObject("Name", &icon->transform())->AddComponent<od::Text>();
  icon->promoImage = scene.CreateObject("Pic", &icon->transform())->AddComponent<od::RawImage>();
  od::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<od::Canvas>();
  auto* interstitial = makePromo<od::CrossPromo>(scene, canvas);

  const std::string text(reinterpret_cast<const char*>(data), size);
  icon->ReadFeed(text);
  interstitial->ReadFeed(text);
  interstitial->showCorvelAds();
  // Let every download that the feed started fail and every routine that waits on one end.
  for (int i = 0; i < 4; ++i) world->frame();
  od::Log::ClearHistory();
  return 0;
}
