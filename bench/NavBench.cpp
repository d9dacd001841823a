// Navigation on a 200 x 200 town: a floor with 64 blocks of 8 x 8 on a grid 24 apart (streets
// between them), baked with the default settings. One figure is the bake; the other is one
// frame (1/60 s) of 100 agents walking from corner to corner of the town, each sent on to its
// next point as it arrives, with their allocations per frame beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kAgents = 100;

void buildTown(od::Scene& scene) {
  od::GameObject* floor = scene.createObject("Floor");
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<od::BoxCollider>()->size = {200, 1, 200};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      od::GameObject* block = scene.createObject("Block");
      block->transform().setPosition({-84.f + 24.f * i, 2.f, -84.f + 24.f * j});
      block->addComponent<od::BoxCollider>()->size = {8, 4, 8};
    }
}

// Points in the streets, in a fixed order.
glm::vec3 streetPoint(int k) {
  const int i = (k * 7) % 9, j = (k * 5 + 3) % 9;
  return {-96.f + 24.f * i, 0.f, -96.f + 24.f * j};
}

void BM_NavBake(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Town"));
  buildTown(scene);
  int polygons = 0;
  for (auto _ : state) {
    engine.nav().bakeNow();
    polygons = engine.nav().polygonCount();
  }
  state.counters["polygons"] = polygons;
  if (polygons == 0) state.SkipWithError("nothing baked");
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavFrame(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Town"));
  buildTown(scene);
  std::vector<od::NavMeshAgent*> agents;
  std::vector<int> legs(kAgents, 0);
  for (int k = 0; k < kAgents; ++k) {
    od::GameObject* go = scene.createObject("Walker");
    go->transform().setPosition(streetPoint(k) + glm::vec3(0.7f * (k % 3), 0, 0.7f * (k / 3 % 3)));
    agents.push_back(go->addComponent<od::NavMeshAgent>());
    agents.back()->setDestination(streetPoint(k + 40));
  }
  od::NavWorld& nav = engine.nav();
  nav.update(kFrame);  // bake and place before measuring
  int arrivals = 0;
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    for (int k = 0; k < kAgents; ++k) {
      if (!agents[static_cast<std::size_t>(k)]->hasArrived) continue;
      ++arrivals;
      agents[static_cast<std::size_t>(k)]->setDestination(
          streetPoint(k + 40 + ++legs[static_cast<std::size_t>(k)]));
    }
    nav.update(kFrame);
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_frame");
  state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_NavFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
