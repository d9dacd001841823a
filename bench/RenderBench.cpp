// Rendering benchmarks: one full frame of the main menu and of the play scene in a real window
// (game update, scene and UI drawing, buffer swap, waiting for the GPU), reported as a counter
// "ms_per_frame". Under Xvfb that is Mesa's software renderer, the figure CI keeps in its log.
// Without a display the binary prints one line and exits 0, so a headless machine is no failure.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/GameComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/window/WindowApp.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;
// Frames before measuring: textures upload and text glyphs rasterise on first use.
constexpr int kWarmUpFrames = 10;

od::Engine* gEngine = nullptr;

void BM_RenderFrame(benchmark::State& state, const std::string& scene) {
  std::string error;
  if (!gEngine->scenes().loadNow(scene, &error)) {
    state.SkipWithError(("cannot load " + scene + ": " + error).c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) gEngine->frame(kFrameTime);
  glFinish();
  double totalMs = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    gEngine->frame(kFrameTime);
    // The driver queues work; a frame is done when the GPU (here, Mesa's threads) is.
    glFinish();
    totalMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_frame"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  od::Log::setEcho(false);
  // Menu music would play through the whole run; the user's own choice of driver still wins.
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  od::registerPlatformComponents(od::ComponentRegistry::global());
  od::RegisterGameComponents(od::ComponentRegistry::global());
  auto engine = std::make_unique<od::Engine>();
  auto app = std::make_unique<od::WindowApp>(*engine);
  std::string error;
  if (!app->open("On Duty render benchmark", OD_ASSET_DIR, error)) {
    if (error.rfind("no display", 0) == 0) {
      std::puts("no display: render benchmark skipped");
      return 0;
    }
    std::fprintf(stderr, "od_render_bench: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  // Vsync would measure the display's refresh rate, not our frame.
  SDL_GL_SetSwapInterval(0);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  benchmark::AddCustomContext("renderer",
                              renderer ? reinterpret_cast<const char*>(renderer) : "unknown");

  engine->scenes().setAssetDir(OD_ASSET_DIR);
  if (!engine->scenes().loadBuildList(&error)) {
    std::fprintf(stderr, "od_render_bench: %s\n", error.c_str());
    return 1;
  }
  gEngine = engine.get();
  for (const char* scene : {"MainMenu", "GamePlay"})
    benchmark::RegisterBenchmark((std::string("BM_RenderFrame/") + scene).c_str(), BM_RenderFrame,
                                 std::string(scene))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The window (and its GL objects and audio) goes before the engine, as in the game.
  app.reset();
  engine.reset();
  return 0;
}
