#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/Env.h"
#include "platform/core/Scene.h"

namespace od {

Engine::Engine()
    : store_(std::make_unique<KeyValueStore>()),
      prevStore_(&Env::store()),
      prevTime_(&Env::time()),
      prevInput_(&Env::input()),
      prevScenes_(&Env::scenes()),
      prevUi_(&Env::ui()),
      prevAudio_(&Env::audio()),
      prevOs_(&Env::os()),
      prevAds_(&Env::ads()),
      prevPhysics_(&Env::physics()),
      prevHttp_(&Env::http()),
      prevTweens_(&Env::tweens()),
      prevNav_(&Env::nav()) {
  Env::setStore(store_.get());
  Env::setTime(&time_);
  Env::setInput(&input_);
  Env::setScenes(&scenes_);
  Env::setUi(&ui_);
  Env::setAudio(&audio_);
  Env::setOs(&os_);
  Env::setAds(&ads_);
  Env::setPhysics(&physics_);
  Env::setHttp(&http_);
  Env::setTweens(&tweens_);
  Env::setNav(&nav_);
}

Engine::~Engine() {
  // Scene teardown callbacks may still reach the services: unload before uninstalling.
  scenes_.unloadActive();
  Env::setStore(prevStore_);
  Env::setTime(prevTime_);
  Env::setInput(prevInput_);
  Env::setScenes(prevScenes_);
  Env::setUi(prevUi_);
  Env::setAudio(prevAudio_);
  Env::setOs(prevOs_);
  Env::setAds(prevAds_);
  Env::setPhysics(prevPhysics_);
  Env::setHttp(prevHttp_);
  Env::setTweens(prevTweens_);
  Env::setNav(prevNav_);
}

void Engine::openStore(const std::filesystem::path& file) {
  // The old store lets go of its data folder first: the new one may use the same folder.
  Env::setStore(nullptr);
  store_.reset();
  store_ = file.empty() ? std::make_unique<KeyValueStore>() : std::make_unique<KeyValueStore>(file);
  Env::setStore(store_.get());
}

void Engine::frame(float unscaledDeltaTime) {
  time_.beginFrame(unscaledDeltaTime);
  input_.beginFrame(unscaledDeltaTime);
  // Finished downloads resume their routines here, on the main thread, before any update.
  Env::http().poll();

  if (Scene* s = scenes_.activeScene()) s->runPendingStarts();
  // Keys and controller buttons reach the UI (shortcuts, focus) before any update reads them;
  // the UI the game reaches, which a test may have put in place of the engine's own.
  Env::ui().update();
  int steps = time_.takeFixedSteps(kMaxFixedStepsPerFrame);
  for (int i = 0; i < steps; ++i) {
    time_.setInFixedStep(true);
    if (Scene* s = scenes_.activeScene()) s->fixedUpdate();
    // Bodies, triggers and ray casts are part of every game frame, headless or not.
    physics_.step(time_.fixedDeltaTime());
    for (auto& hook : fixedHooks_) hook();
    time_.advanceFixed();
    time_.setInFixedStep(false);
    if (Scene* s = scenes_.activeScene()) s->routines().resumeFixed(time_);
  }
  if (Scene* s = scenes_.activeScene()) {
    s->runPendingStarts();
    s->update();
  }
  // Each step looks the scene up again: a callback may have asked for a new one, but the
  // swap itself waits for the end of the frame.
  if (Scene* s = scenes_.activeScene()) s->routines().resumeFrame(time_);
  if (Scene* s = scenes_.activeScene()) s->invokes().run(time_);
  // Agents walk after every Update has set their destinations, before LateUpdate looks at them.
  nav_.update(time_.deltaTime());
  // After every Update, routine and delayed call that may start one; before LateUpdate, so
  // followers see this frame's pose.
  tweens_.step();
  if (Scene* s = scenes_.activeScene()) s->lateUpdate();
  // Sound and ads run on real time: a paused game still plays its menu click and its banner.
  audio_.update(time_.unscaledDeltaTime());
  ads_.update(time_.unscaledDeltaTime());
  physics_.interpolate(std::clamp(
      static_cast<float>((time_.time() - time_.fixedTime()) / time_.fixedDeltaTime()), 0.f, 1.f));
  for (auto& hook : frameHooks_) hook();
  if (Scene* s = scenes_.activeScene()) s->endOfFrame();
  scenes_.performPendingLoad();
}

}  // namespace od
