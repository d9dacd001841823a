#include "platform/Engine.h"

#include "platform/Env.h"
#include "platform/Scene.h"

namespace od {

Engine::Engine()
    : store_(std::make_unique<KeyValueStore>()),
      prevStore_(&Env::store()),
      prevTime_(&Env::time()),
      prevInput_(&Env::input()),
      prevScenes_(&Env::scenes()) {
  Env::setStore(store_.get());
  Env::setTime(&time_);
  Env::setInput(&input_);
  Env::setScenes(&scenes_);
}

Engine::~Engine() {
  // Scene teardown callbacks may still reach the services: unload before uninstalling.
  scenes_.unloadActive();
  Env::setStore(prevStore_);
  Env::setTime(prevTime_);
  Env::setInput(prevInput_);
  Env::setScenes(prevScenes_);
}

void Engine::openStore(const std::filesystem::path& file) {
  store_ = file.empty() ? std::make_unique<KeyValueStore>() : std::make_unique<KeyValueStore>(file);
  Env::setStore(store_.get());
}

void Engine::frame(float unscaledDeltaTime) {
  time_.beginFrame(unscaledDeltaTime);
  input_.beginFrame(unscaledDeltaTime);

  if (Scene* s = scenes_.activeScene()) s->runPendingStarts();
  int steps = time_.takeFixedSteps(kMaxFixedStepsPerFrame);
  for (int i = 0; i < steps; ++i) {
    time_.setInFixedStep(true);
    if (Scene* s = scenes_.activeScene()) s->fixedUpdate();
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
  if (Scene* s = scenes_.activeScene()) s->lateUpdate();
  for (auto& hook : frameHooks_) hook();
  if (Scene* s = scenes_.activeScene()) s->endOfFrame();
  scenes_.performPendingLoad();
}

}  // namespace od
