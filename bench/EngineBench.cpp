// Engine benchmarks. Each figure is printed by Google Benchmark on a line of its own, with the
// heap allocations it made beside it; per-call figures are also counters ("ns_per_call",
// "ns_per_firing") so builds can be compared line by line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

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

// The floor for BM_FrameOfSpinners: the same work (count, turn a quaternion about y, renormalise)
// as plain C++ virtual calls on heap objects, one allocation each, with no engine around them.
namespace plain {
class PlainBehaviour {
 public:
  virtual ~PlainBehaviour() = default;
  virtual void update(float dt) = 0;
};
class PlainSpinner : public PlainBehaviour {
 public:
  long calls = 0;
  float speed = 0.1f;  // radians per second
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  void update(float dt) override {
    ++calls;
    rotation = glm::normalize(rotation * glm::angleAxis(speed * dt, glm::vec3(0, 1, 0)));
  }
};

// Out of line, and on classes other files could derive from, so the calls stay real indirect
// calls as the engine's are (it cannot see the component classes either).
[[gnu::noinline]] inline void updateAll(std::vector<PlainBehaviour*>& list, float dt) {
  for (PlainBehaviour* b : list) b->update(dt);
}

}  // namespace plain

namespace {

constexpr float kFrame = 1.f / 60.f;

// Seconds per unit of `count`, shown in ns: the rate, inverted.
benchmark::Counter perUnit(double count) {
  return benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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

// Overrides no frame callback: the frame should not visit it at all.
class Idle final : public od::Component {
  OD_COMPONENT(Idle)
 public:
  float value = 0.f;
  void reflect(od::Reflector& r) override { r.field("value", value); }
};

// One engine frame (fixed steps, updates, routines, delayed calls, late updates) over n
// spinners; the cost per spinner is the per-component frame call.
void BM_FrameOfSpinners(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < n; ++i)
    spinners.push_back(scene.createObject("S" + std::to_string(i))->addComponent<Spinner>());
  engine.frame(kFrame);  // Start everything before measuring
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) engine.frame(kFrame);
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  long calls = 0;
  for (Spinner* s : spinners) calls += s->calls;
  if (calls != n * (static_cast<long>(state.iterations()) + 1)) state.SkipWithError("missed calls");
  state.counters["ns_per_call"] =
      perUnit(static_cast<double>(n) * static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<int64_t>(n) * state.iterations());
}
BENCHMARK(BM_FrameOfSpinners)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualCalls(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<plain::PlainSpinner>> owned;
  std::vector<plain::PlainBehaviour*> list;
  for (int i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<plain::PlainSpinner>());
    list.push_back(owned.back().get());
  }
  float dt = kFrame;
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.data());
    benchmark::DoNotOptimize(dt);
    plain::updateAll(list, dt);
    benchmark::ClobberMemory();
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  long calls = 0;
  for (auto& s : owned) calls += s->calls;
  if (calls != n * static_cast<long>(state.iterations())) state.SkipWithError("missed calls");
  state.counters["ns_per_call"] =
      perUnit(static_cast<double>(n) * static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<int64_t>(n) * state.iterations());
}
BENCHMARK(BM_PlainVirtualCalls)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// A frame over n components that override no frame callback: what they cost per frame.
void BM_FrameOfIdleComponents(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) scene.createObject("I" + std::to_string(i))->addComponent<Idle>();
  engine.frame(kFrame);
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) engine.frame(kFrame);
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  state.counters["ns_per_component"] =
      perUnit(static_cast<double>(n) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Counts the delayed calls it gets.
class Ticker final : public od::Component {
  OD_COMPONENT(Ticker)
 public:
  long ticks = 0;
  void Tick() { ++ticks; }
  void reflect(od::Reflector& r) override { r.method("Tick", this, &Ticker::Tick); }
};

// n repeating delayed calls pending, staggered so that ten fall due each frame; each iteration
// is one frame's run of the queue. The cost per firing should not grow with n.
void BM_DelayedCallFiring(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  constexpr int kPerFrame = 10;
  const float rate = kFrame * static_cast<float>(n / kPerFrame);
  std::vector<Ticker*> tickers;
  for (int i = 0; i < n; ++i) {
    tickers.push_back(scene.createObject("T" + std::to_string(i))->addComponent<Ticker>());
    // Half a frame early, so rounding never moves a call into the next frame.
    tickers.back()->invokeRepeating("Tick", kFrame * (static_cast<float>(i / kPerFrame) + 0.5f),
                                    rate);
  }
  od::Time& time = engine.time();
  // Warm up: every call fires once, so the queue has reached its working size.
  for (int f = 0; f < n / kPerFrame + 1; ++f) {
    time.beginFrame(kFrame);
    scene.invokes().run(time);
  }
  auto fired = [&] {
    long total = 0;
    for (Ticker* t : tickers) total += t->ticks;
    return total;
  };
  const long firedBefore = fired();
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    time.beginFrame(kFrame);
    scene.invokes().run(time);
  }
  const double firings = static_cast<double>(fired() - firedBefore);
  const std::uint64_t allocs = bench::allocations() - allocsBefore;
  state.counters["allocs_per_firing"] =
      benchmark::Counter(firings > 0 ? static_cast<double>(allocs) / firings : 0.0);
  state.counters["ns_per_firing"] = perUnit(firings);
  if (firings < static_cast<double>(state.iterations()) * (kPerFrame - 1))
    state.SkipWithError("calls did not fire");
}
BENCHMARK(BM_DelayedCallFiring)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
