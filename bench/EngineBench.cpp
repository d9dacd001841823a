// Engine benchmarks. Each figure is printed by Google Benchmark on a line of its own, and the
// per-call figure is also a counter ("ns_per_call") so builds can be compared line by line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace {

// Counts its calls and turns its object about the vertical axis.
class Spinner final : public od::Component {
  OD_COMPONENT(Spinner)
 public:
  long calls = 0;
  float speed = 0.1f;  // radians per second
  void update() override {
    ++calls;
    transform().rotate(glm::vec3(0, 1, 0), speed * od::Env::time().deltaTime() * od::Math::Rad2Deg);
  }
  void reflect(od::Reflector& r) override { r.field("speed", speed); }
};

void BM_FrameOfSpinners(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < n; ++i)
    spinners.push_back(scene.createObject("S" + std::to_string(i))->addComponent<Spinner>());
  engine.frame(1.f / 60.f);  // Start everything before measuring
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) engine.frame(1.f / 60.f);
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  long calls = 0;
  for (Spinner* s : spinners) calls += s->calls;
  if (calls != n * (static_cast<long>(state.iterations()) + 1)) state.SkipWithError("missed calls");
  // Seconds per call, shown in ns: the rate of calls, inverted.
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(n) * state.iterations());
}
BENCHMARK(BM_FrameOfSpinners)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneFile(benchmark::State& state) {
  od::Log::setEcho(false);
  od::ComponentRegistry registry;
  registry.add<Spinner>();
  const auto n = static_cast<int>(state.range(0));
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    objects.push_back({{"name", "S" + std::to_string(i)},
                       {"position", {i % 100, 0, i / 100}},
                       {"components", {{{"type", "Spinner"}, {"fields", {{"speed", 0.1}}}}}}});
  auto file = std::filesystem::temp_directory_path() / "od-bench-scene.json";
  std::ofstream(file) << nlohmann::json{{"objects", objects}}.dump();
  od::SceneLoader loader(registry, std::filesystem::temp_directory_path());
  for (auto _ : state) {
    std::string error;
    auto scene = loader.loadFile(file, "Bench", error);
    if (!scene) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scene.get());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSceneFile)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
