/*
 * Runs untrusted bytes through the picture decoder, the scene loader, the key-value store, the
 * scenario runner and the promo feed readers, and traps when a result breaks a stated promise. The
 * entry points don't depend on each other and can be called in any order. Those for scenes,
 * scenarios and feeds build a new engine per call, while the store one works in a per-process
 * directory that lives as long as the harness. Refusing bad input is a normal outcome; the checks
 * look at how it is refused.
 */
#include "FuzzHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PromoIcon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Env.h"
#include "platform/core/JsonText.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PictureDecoder.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace od {

namespace {

// A broken promise of the code under test: the fuzzer reports it as a crash.
void check(bool ok) {
  // Unlike assert, the trap stays in builds that define NDEBUG.
  if (!ok) __builtin_trap();
}

// Each input gets an engine of its own, so that no state of one run leaks into the next and a
// crash replays from its input alone. Nothing reaches the network.
std::unique_ptr<Engine> freshEngine() {
  // The component registry is global and outlives each engine, so the static initialiser fills it
  // once per process.
  static bool registered = [] {
    registerPlatformComponents(ComponentRegistry::global());
    RegisterGameComponents(ComponentRegistry::global());
    return true;
  }();
  (void)registered;
  Log::setEcho(false);
  Log::clearHistory();
  auto engine = std::make_unique<Engine>();
  engine->http().setNetworkEnabled(false);
  engine->os().setAppIdentifier("com.onduty.game");
  engine->scenes().setAssetDir(OD_ASSET_DIR);
  // A wrong OD_ASSET_DIR therefore traps on the first input that needs an engine, whatever its
  // bytes.
  check(engine->scenes().loadBuildList());
  return engine;
}

template <class T>
T* makePromo(Scene& scene, GameObject* parent) {
  GameObject* go = scene.createObject("Promo", parent ? &parent->transform() : nullptr);
  go->addComponent<CanvasGroup>();
  return go->addComponent<T>();
}

}  // namespace

FuzzHarness::FuzzHarness() {
  Log::setEcho(false);  // millions of refusals: the log's history is enough
  // tmpfs when there is one: the store syncs every save, and the disk need not see them.
  const char* base = std::getenv("TMPDIR");
  std::error_code ec;
  // An empty TMPDIR counts as unset. With none set and /dev/shm present, process 1234 works in
  // /dev/shm/od-fuzz-1234; the process id keeps parallel fuzzers out of each other's files.
  std::filesystem::path root =
      base && *base ? base : (std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp");
  dir_ = root / ("od-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir_, ec);
}

FuzzHarness::~FuzzHarness() {
  std::error_code ec;
  // The error_code overload reports a failed removal instead of throwing, which would terminate
  // the program from a destructor.
  std::filesystem::remove_all(dir_, ec);
}

void FuzzHarness::picture(std::string_view bytes) {
  PictureDecoder::Picture p;
  std::string error;
  if (PictureDecoder::decode(bytes, p, error)) {
    check(p.width > 0 && p.height > 0 && p.width <= PictureDecoder::kMaxSide &&
          p.height <= PictureDecoder::kMaxSide);
    // Four bytes per pixel, exactly: a 3 x 2 picture must hold 24. The cast comes first so that
    // the product is computed in size_t.
    check(p.rgba.size() == static_cast<std::size_t>(p.width) * p.height * 4);
  } else {
    check(!error.empty() && p.rgba.empty());
  }
}

void FuzzHarness::scene(std::string_view text) {
  auto engine = freshEngine();
  nlohmann::json doc;
  std::string error;
  if (!JsonText::parse(text, SceneLoader::kMaxJsonDepth, doc, error)) {
    check(!error.empty());
    return;
  }
  SceneLoader loader(ComponentRegistry::global(), OD_ASSET_DIR);
  std::unique_ptr<Scene> scene = loader.loadJson(doc, "Fuzz", "fuzz.json", error);
  if (!scene) {
    // The refusal has to begin with the file name given to loadJson.
    check(error.rfind("fuzz.json: ", 0) == 0);
    return;
  }
  engine->scenes().setActiveScene(std::move(scene));
  // Loading alone does not run a frame; these let the components act on the values they were
  // given.
  for (int i = 0; i < 3; ++i) engine->frame(1.f / 60.f);
}

void FuzzHarness::store(std::string_view text) {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path file = dir_ / "prefs.json";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(file, std::ios::binary) << text;
  int level = 0;
  {
    // The inner scope destroys this store before the next one opens the same file, so the value
    // checked below has to come from disk.
    KeyValueStore store(file);
    check(store.savesProgress());
    // Picks a value that differs from the one read, so the save is a real change: 1 or a missing
    // level becomes 2, and 7 becomes 1.
    level = store.getInt("level", 1) == 1 ? 2 : 1;
    store.setInt("level", level);
    check(store.flush());
  }
  KeyValueStore next(file);
  check(next.getInt("level") == level);
  Log::clearHistory();
}

void FuzzHarness::scenario(std::string_view text) {
  auto engine = freshEngine();
  // A small menu to act on: a canvas with a button, a label and a hidden panel.
  Scene& scene = engine->scenes().setActiveScene(std::make_unique<Scene>("Fuzz"));
  GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  GameObject* play = scene.createObject("Play", &canvas->transform());
  play->addComponent<RectTransform>();
  play->addComponent<Button>();
  GameObject* label = scene.createObject("Label", &play->transform());
  label->addComponent<RectTransform>();
  label->addComponent<Text>()->text = "Play";
  scene.createObject("Panel", &canvas->transform())->setActive(false);

  nlohmann::json doc;
  std::string error;
  if (!JsonText::parse(text, Scenario::kMaxJsonDepth, doc, error)) return;
  Scenario run(*engine, 1.f / 60.f);
  // At 60 frames a second this caps a scenario at five seconds of game time, so a long wait in the
  // input cannot stall the fuzzer.
  run.setFrameLimit(300);
  if (!run.load(doc, error)) {
    check(!error.empty());
    return;
  }
  std::string failure;
  // A scenario may fail, but its message must begin with the step; the frame limit below holds
  // either way.
  if (!run.run(failure)) check(failure.rfind("step ", 0) == 0);
  check(run.framesRun() <= 300);
}

void FuzzHarness::feed(std::string_view text) {
  auto engine = freshEngine();
  Scene& scene = engine->scenes().setActiveScene(std::make_unique<Scene>("Fuzz"));
  // These are static, so a new engine does not reset them and a previous input's choice would
  // carry over.
  PromoIcon::pickGame = 0;
  CrossPromo::pickGame = 0;

  auto* icon = makePromo<PromoIcon>(scene, nullptr);
  icon->gameName = scene.createObject("Name", &icon->transform())->addComponent<Text>();
  icon->promoImage = scene.createObject("Pic", &icon->transform())->addComponent<RawImage>();
  GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<Canvas>();
  auto* interstitial = makePromo<CrossPromo>(scene, canvas);

  const std::string feed(text);
  icon->ReadFeed(feed);
  interstitial->ReadFeed(feed);
  interstitial->showCorvelAds();
  // Let every download that the feed started fail and every routine that waits on one end.
  for (int i = 0; i < 4; ++i) engine->frame(1.f / 60.f);
  check(engine->http().pending() <= 4);
}

}  // namespace od
