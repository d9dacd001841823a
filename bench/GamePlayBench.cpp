// The play scene as the game ships it, headless: the time to load it by name (the town, the
// twenty level roots, the people, cars and canvas), to bake the town's navigation mesh, and
// one frame of it for a level at home,
// one at the police station and one in the home's lounge, as it opens (the briefing holding
// play) and in play (the briefing closed, the officer standing). Each frame figure is printed
// beside the 16.7 ms budget of a 60 Hz frame, with its heap allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"

#include "game/GameComponents.h"
#include "game/flow/MissionUI.h"
#include "game/flow/Preferences.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;
constexpr double kBudgetUs = 1e6 / 60.0;
// Frames before measuring: starts, the first physics steps, the camera rig settling.
constexpr int kWarmUpFrames = 120;

void registerOnce() {
  static bool done = [] {
    od::registerPlatformComponents(od::ComponentRegistry::global());
    od::RegisterGameComponents(od::ComponentRegistry::global());
    return true;
  }();
  (void)done;
}

bool loadGamePlay(od::Engine& engine, int level, benchmark::State& state) {
  engine.scenes().setAssetDir(OD_ASSET_DIR);
  std::string error;
  if (!engine.scenes().loadBuildList(&error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  od::Preferences::DropInstance();
  od::Preferences::Instance().Level(level);
  if (!engine.scenes().loadNow("GamePlay", &error)) {
    state.SkipWithError(("cannot load GamePlay: " + error).c_str());
    return false;
  }
  return true;
}

void BM_GamePlayLoad(benchmark::State& state) {
  registerOnce();
  od::Log::setEcho(false);
  std::size_t objects = 0;
  for (auto _ : state) {
    od::Engine engine;
    if (!loadGamePlay(engine, 1, state)) return;
    engine.frame(kFrameTime);  // wakes and starts everything
    objects = engine.scenes().activeScene()->objectCount();
    state.PauseTiming();  // the engine's teardown is not the load
    od::Preferences::DropInstance();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_GamePlayLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GamePlayFrame(benchmark::State& state) {
  registerOnce();
  od::Log::setEcho(false);
  od::Engine engine;
  if (!loadGamePlay(engine, static_cast<int>(state.range(0)), state)) return;
  engine.frame(kFrameTime);
  const bool playing = state.range(1) != 0;
  if (od::MissionUI* briefing = od::MissionUI::instance.get(); briefing && playing)
    briefing->btnCloseBriefing();
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrameTime);
  const std::uint64_t allocsBefore = bench::allocations();
  double totalUs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(kFrameTime);
    totalUs +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  const double us = state.iterations() ? totalUs / static_cast<double>(state.iterations()) : 0.0;
  state.counters["us_per_frame"] = us;
  state.counters["budget_us"] = kBudgetUs;
  state.counters["budget_share"] = us / kBudgetUs;
  od::Preferences::DropInstance();
}
// The navigation mesh of the whole town, baked as the first walking character of a level asks
// for it.
void BM_GamePlayNavBake(benchmark::State& state) {
  registerOnce();
  od::Log::setEcho(false);
  od::Engine engine;
  if (!loadGamePlay(engine, 1, state)) return;
  engine.frame(kFrameTime);
  for (auto _ : state)
    if (!engine.nav().bakeNow()) state.SkipWithError("nothing walkable");
  state.counters["tiles"] = engine.nav().tileCount();
  state.counters["polygons"] = engine.nav().polygonCount();
  od::Preferences::DropInstance();
}
BENCHMARK(BM_GamePlayNavBake)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 1 in the home's kitchen, 5 on the police forecourt, 17 in the home's lounge; briefing
// open (0) or closed (1).
BENCHMARK(BM_GamePlayFrame)
    ->ArgsProduct({{1, 5, 17}, {0, 1}})
    ->ArgNames({"level", "playing"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
