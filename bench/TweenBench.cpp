// Tween benchmarks: the cost of one tween for one frame, with many running at once, and the
// heap allocations a frame makes once they run (none expected).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"

#include "platform/anim/TweenService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// n objects, each with an endless tween of one of the kinds, so all n run for the whole loop.
std::vector<od::Transform*> startMixed(od::Scene& scene, od::TweenService& tweens, int n) {
  std::vector<od::Transform*> objects;
  for (int i = 0; i < n; ++i) {
    od::Transform& t = scene.createObject("T" + std::to_string(i))->transform();
    const float f = static_cast<float>(i);
    od::Tween tw;
    switch (i % 5) {
      case 0:
        tw = tweens.moveLocal(t, {f, 1.f, -f}, 1.f);
        break;
      case 1:
        tw = tweens.rotateLocal(t, {0.f, 90.f, f}, 1.5f);
        break;
      case 2:
        tw = tweens.scale(t, 1.25f, 1.f);
        break;
      case 3:
        tw = tweens.moveLocalX(t, f, 0.5f);
        break;
      default:
        tw = tweens.lookAt(t, {f, 2.f, 5.f}, 2.f);
        break;
    }
    tw.setLoops(-1, i % 2 ? od::LoopType::Yoyo : od::LoopType::Restart)
        .setEase(static_cast<od::Ease>(i % 13));
    objects.push_back(&t);
  }
  return objects;
}

void reportPerTween(benchmark::State& state, int n) {
  if (n == 0) return;
  // Seconds per tween-frame, shown in ns: the rate, inverted.
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(n) * state.iterations());
}

// The tween step alone: the clock advances a frame, every tween moves its object.
void BM_TweenStep(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  startMixed(scene, engine.tweens(), n);
  engine.time().beginFrame(kFrame);
  engine.tweens().step();  // every tween has begun before measuring
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    engine.time().beginFrame(kFrame);
    engine.tweens().step();
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  if (engine.tweens().activeCount() != static_cast<std::size_t>(n))
    state.SkipWithError("tweens ended early");
  reportPerTween(state, n);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short tweens that each start the next from their completion callback, so slots are freed
// and reused all the time, as chained detector tweens do.
void BM_TweenChurn(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  od::TweenService& tweens = engine.tweens();
  struct Chain {
    od::TweenService* tweens;
    od::Transform* target;
    float sign = 1.f;
    long completions = 0;
    void next() {
      sign = -sign;
      ++completions;
      // Four frames long, so a quarter of the tweens end and restart every frame.
      tweens->moveLocalY(*target, sign, 4.f * kFrame).onComplete([this] { next(); });
    }
  };
  std::vector<Chain> chains(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    chains[static_cast<std::size_t>(i)] = {
        &tweens, &scene.createObject("C" + std::to_string(i))->transform()};
    chains[static_cast<std::size_t>(i)].next();
  }
  for (int i = 0; i < 8; ++i) {  // every slot used and freed at least once before measuring
    engine.time().beginFrame(kFrame);
    tweens.step();
  }
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    engine.time().beginFrame(kFrame);
    tweens.step();
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  long completions = 0;
  for (const Chain& c : chains) completions += c.completions;
  if (completions < n * 2) state.SkipWithError("chains did not advance");
  reportPerTween(state, n);
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame of an empty scene beside 1000 tweens, for the share tweens take.
void BM_FrameWithTweens(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  const auto n = static_cast<int>(state.range(0));
  startMixed(scene, engine.tweens(), n);
  engine.frame(kFrame);
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) engine.frame(kFrame);
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  reportPerTween(state, n);
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
