// The machines' cost per physics step: the limited joint step alone, a rope of 40 links holding a
// tonne, and the whole machine yard with every machine working at once. Each prints its heap
// allocations per step beside its time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "game/GameComponents.h"
#include "game/machines/LimitedJointStep.h"
#include "game/machines/MachinePicker.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rope.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VehicleController.h"

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

void registerOnce() {
  static bool done = [] {
    od::registerPlatformComponents(od::ComponentRegistry::global());
    od::RegisterGameComponents(od::ComponentRegistry::global());
    return true;
  }();
  (void)done;
}

// One joint stepped up and down its range, as the machines do every physics step.
void BM_LimitedJointStep(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  od::Scene& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  od::GameObject* joint = scene.createObject("Boom");
  float angle = 0.f;
  int state_ = 1;
  const std::uint64_t before = bench::allocations();
  for (auto _ : state) {
    using J = od::LimitedJointStep;
    if (J::step(joint->transform(), J::Z, -40.f, 40.f, {0, 0, 0.5f}, state_, angle) ==
        J::Result::Blocked)
      state_ = -state_;
    benchmark::DoNotOptimize(angle);
  }
  bench::reportAllocations(state, before, "allocs_per_step");
}
BENCHMARK(BM_LimitedJointStep);

// A rope of 40 half-metre links from a kinematic start, a tonne tied to its end. With
// holdLength off (the argument 0) it hangs on its joints alone: the stretch shows why the rope
// keeps its length itself. The argument 2 leaves the links without shapes: no contacts between
// them, so no contact events to pass on.
void BM_Rope40LinksUnderATonne(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  od::Scene& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  od::GameObject* top = scene.createObject("Winch");
  top->transform().setPosition({0, 40, 0});
  od::GameObject* load = scene.createObject("Load");
  load->addComponent<od::SphereCollider>()->radius = 0.6f;
  load->addComponent<od::Rigidbody>()->mass = 1000.f;
  auto* rope = top->addComponent<od::Rope>();
  rope->linkCount = 40;
  rope->maxLinks = 40;
  rope->holdLength = state.range(0) != 0;
  rope->collideLinks = state.range(0) != 2;
  rope->endBody = load->getComponent<od::Rigidbody>();
  rope->rebuild();
  rope->links().back()->isKinematic = true;
  for (int i = 0; i < 250; ++i) engine.frame(kStep);  // settled
  const std::uint64_t before = bench::allocations();
  for (auto _ : state) engine.frame(kStep);
  bench::reportAllocations(state, before, "allocs_per_step");
  state.counters["stretch_pct"] = (rope->span() / rope->length() - 1.f) * 100.f;
  state.counters["bodies"] = engine.physics().bodyCount();
}
BENCHMARK(BM_Rope40LinksUnderATonne)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The yard scene with every machine's operator on, every vehicle driven, every axis held and
// every winch running: a frame of one physics step.
void BM_YardEveryMachineAtWork(benchmark::State& state) {
  od::Log::setEcho(false);
  registerOnce();
  od::Engine engine;
  engine.scenes().setAssetDir(std::filesystem::path(OD_ASSET_DIR));
  if (!engine.scenes().loadBuildList() || !engine.scenes().loadNow("Yard")) {
    state.SkipWithError("the Yard scene did not load");
    return;
  }
  engine.frame(kStep);
  od::Scene* scene = engine.scenes().activeScene();
  auto* picker = scene->findObjectOfType<od::MachinePicker>(true);
  for (int i = 0; picker && i < picker->count(); ++i) {
    if (od::GameObject* o = picker->operators[i]) o->setActive(true);
    if (od::GameObject* p = picker->panels[i]) p->setActive(true);
    if (od::VehicleController* v = picker->vehicles[i]) v->controlEnabled = true;
  }
  od::Input& in = engine.input();
  for (const char* axis :
       {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand",  "CutterBody",
        "CutterBoom",   "CutterArm",   "BulldozerArm",    "BulldozerHand", "DrillArm",
        "DrillSwing",   "Mixture",     "PalletHand",      "bodycontroll",  "LBowRotation",
        "ArmEx",        "CranBody",    "CranRod",         "GantryTravel",  "GantryTrolley",
        "GantryHoist"})
    in.setVirtualAxis(axis, 1.f);
  in.setVirtualAxis("Vertical", 0.3f);
  in.setVirtualAxis("Horizontal", 0.2f);
  for (od::Rope* rope : scene->findObjectsOfType<od::Rope>()) rope->winchVelocity = 0.3f;
  for (int i = 0; i < 50; ++i) engine.frame(kStep);
  const std::uint64_t before = bench::allocations();
  for (auto _ : state) engine.frame(kStep);
  bench::reportAllocations(state, before, "allocs_per_step");
  state.counters["bodies"] = engine.physics().bodyCount();
}
BENCHMARK(BM_YardEveryMachineAtWork)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
BENCHMARK_MAIN();
