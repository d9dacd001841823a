// A steady frame allocates nothing: the real scenes, loaded by name from the assets as the game
// loads them and run headless, and a scene built to use every per-frame engine service. This
// binary counts every heap allocation (CountingAllocator.cpp), which is why it is not part of
// od_tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alloc/CountingAllocator.h"
#include "game/GameComponents.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace od::test {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 300;

// Runs the measured frames and names every frame that allocated, with its count.
std::string allocatingFrames(Engine& engine) {
  std::vector<std::pair<int, std::uint64_t>> found;
  found.reserve(kMeasuredFrames);  // so the record itself allocates nothing while measuring
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const std::uint64_t before = heapAllocations();
    engine.frame(kFrame);
    const std::uint64_t made = heapAllocations() - before;
    if (made) found.emplace_back(i, made);
  }
  if (found.empty()) return "";
  std::string out = std::to_string(found.size()) + " of " + std::to_string(kMeasuredFrames) +
                    " frames allocated, first";
  for (std::size_t i = 0; i < found.size() && i < 8; ++i)
    out +=
        " (frame " + std::to_string(found[i].first) + ": " + std::to_string(found[i].second) + ")";
  return out;
}

class AllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      registerPlatformComponents(ComponentRegistry::global());
      RegisterGameComponents(ComponentRegistry::global());
      return true;
    }();
    (void)registered;
    Log::setEcho(false);
  }
  void TearDown() override { Log::setEcho(true); }
};

class SteadyFrames : public AllocationTest, public ::testing::WithParamInterface<const char*> {};

// Scenes whose steady frames are known to allocate, each with the cause, so the rest stay held
// to none. An entry must still allocate: once its cause is fixed the test fails until the entry
// is taken out.
struct KnownAllocation {
  const char* scene;
  const char* cause;
};
constexpr KnownAllocation kKnownAllocations[] = {
    {nullptr, nullptr},  // none today
};

TEST_P(SteadyFrames, OfARealSceneAllocateNothing) {
  Engine engine;
  engine.scenes().setAssetDir(OD_ASSET_DIR);
  std::string error;
  ASSERT_TRUE(engine.scenes().loadBuildList(&error)) << error;
  ASSERT_TRUE(engine.scenes().loadNow(GetParam(), &error)) << error;
  engine.frame(kFrame);
  // Into play: a level opens with its briefing and play held, which Return closes; the
  // measured frames then run the world (physics, characters, cameras), not a paused scene.
  engine.input().pressKey("Return");
  engine.frame(kFrame);
  engine.input().releaseKey("Return");
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
  ASSERT_EQ(engine.scenes().activeSceneName(), GetParam());
  ASSERT_EQ(Env::time().timeScale(), 1.f);
  ASSERT_GT(engine.scenes().activeScene()->objectCount(), 0u);
  const std::string allocating = allocatingFrames(engine);
  for (const KnownAllocation& known : kKnownAllocations)
    if (known.scene && known.scene == std::string_view(GetParam())) {
      EXPECT_NE(allocating, "") << "no longer allocates: take " << known.scene
                                << " out of kKnownAllocations";
      std::printf("known to allocate (%s): %s\n", known.cause, allocating.c_str());
      return;
    }
  EXPECT_EQ(allocating, "");
}

// Scenes the player stands in without touching anything. New scenes join the list by name.
INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrames, ::testing::Values("GamePlay", "Sandbox"),
                         [](const auto& info) { return std::string(info.param); });

// Uses each per-frame service of the engine: frame and step callbacks that turn transforms and
// read world poses, routines waiting on time and on frames, repeating and re-armed delayed
// calls, operations called by name.
class Busy final : public Component {
  OD_COMPONENT(Busy)
 public:
  int ticks = 0;
  int rearms = 0;
  int waits = 0;
  void start() override {
    invokeRepeating("Tick", 0.f, 0.05f);
    invoke("Rearm", 0.1f);
    startCoroutine(wait());
    startCoroutine(everyFrame());
  }
  void fixedUpdate() override { transform().translate({0.f, 0.f, 0.001f}); }
  void update() override {
    transform().rotate({0.f, 1.f, 0.f}, 1.f);
    sink += transform().localToWorldMatrix()[3][2] + transform().changeStamp();
  }
  void lateUpdate() override { callMethod("Tick"); }
  void Tick() { ++ticks; }
  void Rearm() {
    ++rearms;
    invoke("Rearm", 0.1f);
  }
  Routine wait() {
    for (;;) {
      co_await WaitForSeconds{0.25f};
      ++waits;
    }
  }
  Routine everyFrame() {
    for (;;) co_await NextFrame{};
  }
  void reflect(Reflector& r) override {
    r.method("Tick", this, &Busy::Tick);
    r.method("Rearm", this, &Busy::Rearm);
  }
  double sink = 0.0;
};

TEST_F(AllocationTest, SteadyFramesOfEveryPerFrameEngineServiceAllocateNothing) {
  Engine engine;
  Scene& scene = engine.scenes().setActiveScene(std::make_unique<Scene>("Busy"));
  std::vector<Busy*> busy;
  for (int i = 0; i < 50; ++i) {
    GameObject* parent = scene.createObject("P" + std::to_string(i));
    busy.push_back(parent->addComponent<Busy>());
    busy.push_back(scene.createObject("C", &parent->transform())->addComponent<Busy>());
  }
  for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
  EXPECT_EQ(allocatingFrames(engine), "");
  // Everything ran meanwhile.
  EXPECT_GT(busy.back()->ticks, 300);
  EXPECT_GT(busy.back()->rearms, 40);
  EXPECT_GT(busy.back()->waits, 15);
}

}  // namespace
}  // namespace od::test
