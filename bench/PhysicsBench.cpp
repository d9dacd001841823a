// One 0.02 s physics step of the world the game builds: N unit boxes that never sleep on a grid
// 2 units apart over a 400 x 400 floor (the k-th at height 1 + 0.3 (k mod 7)) and 500 trigger
// cubes of side 3 on a grid 4 units apart at height 1, with their enter/stay/exit events going
// to a listener. The same world in plain Bullet runs beside it for comparison. Each figure is
// printed on a line of its own: the wall time of one step, with the heap allocations per step
// after the first.
//
// BM_AddBox: one more box (object, BoxCollider, Rigidbody) put into that world of 8,000 and
// built, as a spawn during play would be.
//
// BM_VehicleStep: one 0.02 s frame of a 1200 kg raycast car driving circles on a floor, flag on,
// full throttle and lock: its input, the vehicle's springs and tyres, the step, the wheel
// objects.
//
// After the figures come the ratios of the same run, one a line: each physics step to plain
// Bullet's, and adding a box to a step of the world it joins.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kTriggers = 500;

glm::vec3 boxAt(int k, int n) {
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  float half = (side - 1) * 1.f;
  return {(k % side) * 2.f - half, 1.f + 0.3f * static_cast<float>(k % 7), (k / side) * 2.f - half};
}
glm::vec3 triggerAt(int k) {
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kTriggers))));
  float half = (side - 1) * 2.f;
  return {(k % side) * 4.f - half, 1.f, (k / side) * 4.f - half};
}

// Counts what a trigger volume hears, as a detector would.
class Listener final : public od::Component {
  OD_COMPONENT(Listener)
 public:
  long events = 0;
  void onTriggerEnter(od::Collider&) override { ++events; }
  void onTriggerStay(od::Collider&) override { ++events; }
  void onTriggerExit(od::Collider&) override { ++events; }
};

// The game-like world of N boxes over the floor among the triggers, in an engine of its own.
struct BoxWorld {
  explicit BoxWorld(int n) {
    od::Log::setEcho(false);
    scene = &engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
    od::GameObject* floor = scene->createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<od::BoxCollider>()->size = {400, 1, 400};
    for (int k = 0; k < kTriggers; ++k) {
      od::GameObject* t = scene->createObject("Trigger");
      t->transform().setPosition(triggerAt(k));
      auto* c = t->addComponent<od::BoxCollider>();
      c->size = glm::vec3(3.f);
      c->isTrigger = true;
      listeners.push_back(t->addComponent<Listener>());
    }
    for (int k = 0; k < n; ++k) addBox(boxAt(k, n));
    world().step(kStep);  // build the bodies before measuring
  }
  od::GameObject* addBox(const glm::vec3& at) {
    od::GameObject* b = scene->createObject("Box");
    b->transform().setPosition(at);
    b->addComponent<od::BoxCollider>();
    b->addComponent<od::Rigidbody>()->sleepThreshold = 0.f;
    return b;
  }
  od::PhysicsWorld& world() { return engine.physics(); }
  long events() const {
    long sum = 0;
    for (const Listener* l : listeners) sum += l->events;
    return sum;
  }

  od::Engine engine;
  od::Scene* scene = nullptr;
  std::vector<Listener*> listeners;
};

void BM_PhysicsStep(benchmark::State& state) {
  BoxWorld boxes(static_cast<int>(state.range(0)));
  od::PhysicsWorld& world = boxes.world();
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) world.step(kStep);
  bench::reportAllocations(state, allocsBefore, "allocs_per_step");
  if (boxes.events() == 0) state.SkipWithError("no trigger events");
}

void BM_PlainBulletStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btBoxShape floorShape(btVector3(200, 0.5f, 200)), unit(btVector3(0.5f, 0.5f, 0.5f)),
      cube(btVector3(1.5f, 1.5f, 1.5f));
  auto fixed = [&](btCollisionShape* shape, const glm::vec3& at, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setCollisionFlags(flags);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  };
  fixed(&floorShape, {0, -0.5f, 0}, btCollisionObject::CF_STATIC_OBJECT);
  for (int k = 0; k < kTriggers; ++k)
    fixed(&cube, triggerAt(k),
          btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  btVector3 inertia;
  unit.calculateLocalInertia(1.f, inertia);
  for (int k = 0; k < n; ++k) {
    glm::vec3 at = boxAt(k, n);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &unit, inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    objects.push_back(std::move(body));
  }
  world.stepSimulation(kStep, 0);
  long touching = 0;
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) {
    world.stepSimulation(kStep, 0);
    // Walk the contacts as an event layer would.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  }
  bench::reportAllocations(state, allocsBefore, "allocs_per_step");
  benchmark::DoNotOptimize(touching);
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}
// The steps of both worlds take turns, size by size, three rounds over: each ratio compares
// two runs made one after the other, on the same machine in the same state.
constexpr int kRounds = 3;
const bool stepsRegistered = [] {
  for (int round = 0; round < kRounds; ++round)
    for (int n : {500, 2000, 8000}) {
      benchmark::RegisterBenchmark("BM_PhysicsStep", BM_PhysicsStep)
          ->Arg(n)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark("BM_PlainBulletStep", BM_PlainBulletStep)
          ->Arg(n)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  return true;
}();

void BM_AddBox(benchmark::State& state) {
  BoxWorld boxes(static_cast<int>(state.range(0)));
  od::PhysicsWorld& world = boxes.world();
  const int before = world.bodyCount();
  for (auto _ : state) {
    od::GameObject* extra = boxes.addBox({0.5f, 6.f, 0.5f});
    world.sync();
    state.PauseTiming();
    if (world.bodyCount() != before + 1) state.SkipWithError("the box was not built");
    od::GameObject::destroy(extra);
    boxes.scene->endOfFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddBox)->Arg(8000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VehicleStep(benchmark::State& state) {
  od::Log::setEcho(false);
  od::Engine engine;
  auto& scene = engine.scenes().setActiveScene(std::make_unique<od::Scene>("Bench"));
  od::GameObject* floor = scene.createObject("Floor");
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<od::BoxCollider>()->size = {400, 1, 400};
  od::GameObject* car = scene.createObject("Car");
  car->addComponent<od::Rigidbody>()->mass = 1200.f;
  auto* body = car->addComponent<od::BoxCollider>();
  body->center = {0, 0.9f, 0};
  body->size = {1.8f, 1.2f, 4.2f};
  auto* drive = car->addComponent<od::VehicleController>();
  od::Ref<od::GameObject>* wheels[] = {&drive->wheelFL, &drive->wheelFR, &drive->wheelRL,
                                       &drive->wheelRR};
  for (int i = 0; i < 4; ++i) {
    od::GameObject* w = scene.createObject("Wheel", &car->transform());
    w->transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0.35f, i < 2 ? 1.35f : -1.35f});
    *wheels[i] = w;
  }
  engine.input().setVirtualAxis("Vertical", 1.f);
  engine.input().setVirtualAxis("Horizontal", 1.f);
  for (int i = 0; i < 100; ++i) engine.frame(kStep);  // up to speed
  const std::uint64_t allocsBefore = bench::allocations();
  for (auto _ : state) engine.frame(kStep);
  bench::reportAllocations(state, allocsBefore, "allocs_per_step");
  if (drive->speed() < 1.f) state.SkipWithError("the car is not driving");
}
BENCHMARK(BM_VehicleStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints each run as the console does and keeps its time per iteration, in the order run, by
// function and argument ("BM_PhysicsStep/500").
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string key = run.run_name.function_name;
      if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
      seconds_[key].push_back(run.GetAdjustedRealTime() /
                              benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
  }
  // a / b for each time both ran, in order; empty when either did not run.
  std::vector<double> ratios(const std::string& a, const std::string& b) const {
    std::vector<double> out;
    auto x = seconds_.find(a), y = seconds_.find(b);
    if (x == seconds_.end() || y == seconds_.end()) return out;
    for (std::size_t i = 0; i < x->second.size() && i < y->second.size(); ++i)
      if (y->second[i] > 0.0) out.push_back(x->second[i] / y->second[i]);
    return out;
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The median of the rounds' ratios, then each round's.
  auto print = [](const std::string& what, std::vector<double> r, const char* format) {
    if (r.empty()) return;
    std::string rounds;
    for (double x : r) {
      char one[32];
      std::snprintf(one, sizeof one, format, x);
      rounds += std::string(rounds.empty() ? "" : " ") + one;
    }
    std::sort(r.begin(), r.end());
    char median[32];
    std::snprintf(median, sizeof median, format, r[r.size() / 2]);
    std::printf("%s: %s (rounds: %s)\n", what.c_str(), median, rounds.c_str());
  };
  for (const char* n : {"500", "2000", "8000"})
    print(
        std::string("physics step / plain Bullet, ") + n + " boxes",
        reporter.ratios(std::string("BM_PhysicsStep/") + n, std::string("BM_PlainBulletStep/") + n),
        "%.3f");
  print("adding one box to 8000 / one step of 8000",
        reporter.ratios("BM_AddBox/8000", "BM_PhysicsStep/8000"), "%.5f");
  benchmark::Shutdown();
  return 0;
}
