// libFuzzer target: whatever a feed server sends, reading it as a cross-promotion feed must end
// in a clean state (a prepared game, or one log line), never a crash, a hang or a leak.
// Built with -DOD_FUZZ=ON and run by scripts/fuzz.sh feed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/promo/CrossPromo.h"
#include "game/promo/PromoIcon.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

struct World {
  od::Engine engine;
  od::OperatingSystem os;
  World() {
    od::Log::setEcho(false);
    // Thumbnails and refetches named by the input must never reach the network.
    od::Env::http().setNetworkEnabled(false);
    os.setAppIdentifier("com.onduty.game");
    od::Env::setOs(&os);
  }
  void frame() {
    od::Env::http().poll();
    engine.frame(1.f / 60.f);
  }
};

template <class T>
T* makePromo(od::Scene& scene, od::GameObject* parent) {
  od::GameObject* go = scene.createObject("Promo", parent ? &parent->transform() : nullptr);
  go->addComponent<od::CanvasGroup>();
  return go->addComponent<T>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World();  // lives for the whole run, like the game's services
  od::Scene& scene = world->engine.scenes().setActiveScene(std::make_unique<od::Scene>("Fuzz"));
  od::PromoIcon::pickGame = 0;
  od::CrossPromo::pickGame = 0;

  auto* icon = makePromo<od::PromoIcon>(scene, nullptr);
  icon->gameName = scene.createObject("Name", &icon->transform())->addComponent<od::Text>();
  icon->promoImage = scene.createObject("Pic", &icon->transform())->addComponent<od::RawImage>();
  od::GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<od::Canvas>();
  auto* interstitial = makePromo<od::CrossPromo>(scene, canvas);

  const std::string text(reinterpret_cast<const char*>(data), size);
  icon->ReadFeed(text);
  interstitial->ReadFeed(text);
  interstitial->showCorvelAds();
  // Let every download that the feed started fail and every routine that waits on one end.
  for (int i = 0; i < 4; ++i) world->frame();
  od::Log::clearHistory();
  return 0;
}
