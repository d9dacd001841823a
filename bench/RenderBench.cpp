// Rendering benchmarks: one full frame in a real window (game update, scene and UI drawing,
// buffer swap, waiting for the GPU) of the main menu, the play scene and the stress town
// (RenderStress: about 5,000 drawn parts, 4,000 of them out of the camera's view; also without
// that part, and with a car driving, whose patch of the shadow map is drawn every frame). Under
// Xvfb that is Mesa's software renderer, the figure CI keeps in its log. Without a display the
// binary prints one line and exits 0, so a headless machine is no failure.
//
// Each reports draw calls, ms per frame (the median frame: other jobs on a shared machine make
// the mean jumpy) and allocations per frame: operator new as the other benchmarks count it, and
// every heap allocation of every thread (this binary's malloc, calloc and realloc count before
// handing over to glibc's, since Mesa and SDL are C and never reach operator new), split into
// ours and the driver's. The split comes from each allocation's call stack, taken in extra frames
// after the timed ones (a stack walk per allocation would slow the timed frames): the innermost
// frame outside the C/C++ runtime decides. In this executable it is our code (engine, game,
// renderer, all linked statically); in any other shared library it is the driver's side (Mesa,
// libGL, libepoxy, SDL, X11). A summary after the benchmarks prints each figure on a line of
// its own. OD_ALLOC_SITES=1 also lists where our own allocations come from.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "game/GameComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/window/WindowApp.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;
// Frames before measuring: textures upload, text glyphs rasterise and lists fill on first use.
constexpr int kWarmUpFrames = 10;
// Frames whose allocations are traced to their origin, after the timed ones.
constexpr int kTracedFrames = 20;
constexpr const char* kStressInView = "/Town/InView";
constexpr const char* kStressOutOfView = "/Town/OutOfView";

od::Engine* gEngine = nullptr;
od::WindowApp* gApp = nullptr;

// --- Whose allocation -------------------------------------------------------------------------

// Every heap allocation of the process, C's malloc included (Mesa and SDL are C and never reach
// operator new): this executable's malloc, calloc and realloc stand in front of glibc's.
namespace origin {
constexpr int kSiteDepth = 4;
using Site = std::array<void*, kSiteDepth>;

std::atomic<std::uint64_t> heap{0};  // every malloc, calloc and realloc
std::atomic<bool> tracing{false};
std::atomic<std::uint64_t> ours{0}, driver{0};
bool recordSites = false;
std::mutex sitesMutex;
std::map<Site, std::uint64_t>* sites = nullptr;
std::map<std::string, std::string> siteReports;  // per benchmark, printed after them
const void* executableBase = nullptr;
thread_local bool inTrace = false;

bool isRuntime(const char* file) {
  for (const char* lib : {"libstdc++", "libc.so", "libgcc_s", "libm.so", "ld-linux"})
    if (std::strstr(file, lib)) return true;
  return false;
}

bool isAllocator(const char* symbol) {
  return std::strcmp(symbol, "malloc") == 0 || std::strcmp(symbol, "calloc") == 0 ||
         std::strcmp(symbol, "realloc") == 0 || std::strncmp(symbol, "_Znw", 4) == 0 ||
         std::strncmp(symbol, "_Zna", 4) == 0;
}

void trace() {
  if (inTrace) return;  // the stack walk's own allocations
  inTrace = true;
  std::array<void*, 64> frames{};
  const int n = backtrace(frames.data(), static_cast<int>(frames.size()));
  // Past this function, malloc and operator new: the frame after the outermost allocator.
  int first = 0;
  for (int i = 0; i < std::min(n, 8); ++i) {
    Dl_info info{};
    if (dladdr(frames[static_cast<std::size_t>(i)], &info) && info.dli_sname &&
        isAllocator(info.dli_sname))
      first = i + 1;
  }
  bool mine = false;
  int at = -1;
  for (int i = first; i < n; ++i) {
    Dl_info info{};
    if (!dladdr(frames[static_cast<std::size_t>(i)], &info) || !info.dli_fname) continue;
    if (info.dli_fbase == executableBase) {
      mine = true;
      at = i;
      break;
    }
    if (!isRuntime(info.dli_fname)) break;
  }
  (mine ? ours : driver).fetch_add(1, std::memory_order_relaxed);
  if (mine && recordSites) {
    Site site{};
    for (int k = 0; k < kSiteDepth && at + k < n; ++k)
      site[static_cast<std::size_t>(k)] = frames[static_cast<std::size_t>(at + k)];
    std::lock_guard<std::mutex> lock(sitesMutex);
    ++(*sites)[site];
  }
  inTrace = false;
}

inline void counted() {
  heap.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed)) trace();
}

void install() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&install), &self);
  executableBase = self.dli_fbase;
  // The first stack walk loads the unwinder: do it before any allocation is traced.
  std::array<void*, 4> warm{};
  backtrace(warm.data(), static_cast<int>(warm.size()));
  if (const char* env = std::getenv("OD_ALLOC_SITES"); env && std::string(env) == "1") {
    sites = new std::map<Site, std::uint64_t>();
    recordSites = true;
  }
}

std::string name(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_sname) return "?";
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : info.dli_sname;
  std::free(demangled);
  if (out.size() > 100) out = out.substr(0, 97) + "...";
  return out;
}

// Our allocation sites of the traced frames, most frequent first.
void keepSites(const std::string& label, int frames) {
  if (!sites) return;
  std::vector<std::pair<std::uint64_t, Site>> top;
  for (const auto& [site, count] : *sites) top.emplace_back(count, site);
  sites->clear();
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string text = label + ": where our own allocations come from (per frame, innermost first)\n";
  for (std::size_t i = 0; i < std::min<std::size_t>(top.size(), 25); ++i) {
    char count[32];
    std::snprintf(count, sizeof count, "  %6.1f", static_cast<double>(top[i].first) / frames);
    text += count;
    for (void* frame : top[i].second)
      if (frame) text += "  <- " + name(frame);
    text += "\n";
  }
  siteReports[label] = text;
}
}  // namespace origin

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
extern "C" void* malloc(std::size_t size) {
  origin::counted();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  origin::counted();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  origin::counted();
  return __libc_realloc(p, size);
}
#endif

// --- Frames -----------------------------------------------------------------------------------

struct Figures {
  int drawCalls = 0;
  double msPerFrame = 0.0;          // median frame
  double allocsPerFrame = 0.0;      // operator new, as the other benchmarks count
  double heapAllocsPerFrame = 0.0;  // malloc, calloc, realloc and operator new, every thread
  double ownAllocsPerFrame = 0.0;
  double driverAllocsPerFrame = 0.0;
};
std::map<std::string, Figures> gFigures;
struct OutOfViewCost {
  double allMs = 0.0, inViewMs = 0.0;
  int outOfView = 0;
  bool measured = false;
} gOutOfView;

double timedFrame() {
  auto start = std::chrono::steady_clock::now();
  gEngine->frame(kFrameTime);
  // The driver queues work; a frame is done when the GPU (here, Mesa's threads) is.
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

bool load(benchmark::State& state, const std::string& scene) {
  std::string error;
  if (!gEngine->scenes().loadNow(scene, &error)) {
    state.SkipWithError(("cannot load " + scene + ": " + error).c_str());
    return false;
  }
  return true;
}

// Drawn parts under an object, the object included.
int drawnParts(const od::GameObject& object) {
  int n = object.getComponent("MeshRenderer") ? 1 : 0;
  for (const od::Transform* child : object.transform().children())
    n += drawnParts(child->gameObject());
  return n;
}

// The stress town as it loads, without its unseen part, or with a car in view driving up and
// down the street (a moving caster: its patch of the shadow map is drawn every frame).
enum class Variant { Whole, InViewOnly, CarDriving };

void BM_RenderFrame(benchmark::State& state, const std::string& scene, Variant variant) {
  if (!load(state, scene)) return;
  std::string label = scene;
  od::Scene& active = *gEngine->scenes().activeScene();
  od::Transform* car = nullptr;
  if (variant == Variant::InViewOnly) {
    od::GameObject* off = active.findPath(kStressOutOfView);
    if (!off) {
      state.SkipWithError("RenderStress has no /Town/OutOfView");
      return;
    }
    off->setActive(false);
    label += " (in view only)";
  } else if (variant == Variant::CarDriving) {
    if (od::GameObject* seen = active.findPath(kStressInView))
      for (od::Transform* t : seen->transform().children())
        if (t->gameObject().name.rfind("Car ", 0) == 0) car = car ? car : t;
    if (!car) {
      state.SkipWithError("RenderStress has no car in /Town/InView");
      return;
    }
    label += " (a car driving)";
  }
  const glm::vec3 parked = car ? car->localPosition() : glm::vec3(0.f);
  int step = 0;
  auto frame = [&] {
    if (car) car->setLocalPosition(parked + glm::vec3(0, 0, 3.f * std::sin(0.05f * ++step)));
    return timedFrame();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> times;
  times.reserve(4096);
  const std::uint64_t allocsBefore = bench::allocations();
  const std::uint64_t heapBefore = origin::heap.load();
  for (auto _ : state) times.push_back(frame());
  const double frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  const double allocs = static_cast<double>(bench::allocations() - allocsBefore) / frames;
  const double heapAllocs = static_cast<double>(origin::heap.load() - heapBefore) / frames;

  origin::ours = 0;
  origin::driver = 0;
  origin::tracing = true;
  for (int i = 0; i < kTracedFrames; ++i) frame();
  origin::tracing = false;

  Figures f;
  f.drawCalls = gApp->drawCalls();
  f.msPerFrame = median(times);
  f.allocsPerFrame = allocs;
  f.heapAllocsPerFrame = heapAllocs;
  f.ownAllocsPerFrame = static_cast<double>(origin::ours.load()) / kTracedFrames;
  f.driverAllocsPerFrame = static_cast<double>(origin::driver.load()) / kTracedFrames;
  gFigures[label] = f;
  origin::keepSites(label, kTracedFrames);

  state.counters["ms_per_frame"] = f.msPerFrame;
  state.counters["draw_calls"] = f.drawCalls;
  state.counters["allocs_per_frame"] = f.allocsPerFrame;
  state.counters["heap_allocs_per_frame"] = f.heapAllocsPerFrame;
  state.counters["own_allocs_per_frame"] = f.ownAllocsPerFrame;
  state.counters["driver_allocs_per_frame"] = f.driverAllocsPerFrame;
}

// What the 4,000 parts out of view add to a frame of the stress town: blocks of frames with them
// and without them, in turns, so a change in the machine's load falls on both alike.
void BM_OutOfViewCost(benchmark::State& state) {
  if (!load(state, "RenderStress")) return;
  od::GameObject* off = gEngine->scenes().activeScene()->findPath(kStressOutOfView);
  if (!off) {
    state.SkipWithError("RenderStress has no /Town/OutOfView");
    return;
  }
  constexpr int kBlock = 30;
  std::vector<double> all, inView;
  for (auto _ : state) {
    for (bool on : {true, false}) {
      off->setActive(on);
      // The frame after the switch redraws the shadows and refills the lists: not measured.
      for (int i = 0; i < 3; ++i) gEngine->frame(kFrameTime);
      glFinish();
      for (int i = 0; i < kBlock; ++i) (on ? all : inView).push_back(timedFrame());
    }
  }
  off->setActive(true);
  gOutOfView.allMs = median(all);
  gOutOfView.inViewMs = median(inView);
  gOutOfView.outOfView = drawnParts(*off);
  gOutOfView.measured = true;
  state.counters["all_ms"] = gOutOfView.allMs;
  state.counters["in_view_ms"] = gOutOfView.inViewMs;
  state.counters["out_of_view_percent"] =
      100.0 * (gOutOfView.allMs - gOutOfView.inViewMs) / gOutOfView.inViewMs;
}

void printSummary() {
  for (const auto& [label, text] : origin::siteReports) std::printf("\n%s", text.c_str());
  std::printf("\n");
  for (const auto& [scene, f] : gFigures) {
    std::printf("%s: %d draw calls\n", scene.c_str(), f.drawCalls);
    std::printf("%s: %.2f ms per frame\n", scene.c_str(), f.msPerFrame);
    std::printf("%s: %.1f allocations per frame (operator new)\n", scene.c_str(), f.allocsPerFrame);
    std::printf("%s: %.1f heap allocations per frame (malloc and operator new, every thread)\n",
                scene.c_str(), f.heapAllocsPerFrame);
    std::printf("%s: %.1f allocations per frame by our own code\n", scene.c_str(),
                f.ownAllocsPerFrame);
    std::printf("%s: %.1f allocations per frame by the driver, SDL and X11\n", scene.c_str(),
                f.driverAllocsPerFrame);
  }
  if (gOutOfView.measured)
    std::printf(
        "RenderStress: the %d parts out of view cost %.2f ms per frame, %.1f %% of the "
        "in-view frame (%.2f ms; %.2f ms with them)\n",
        gOutOfView.outOfView, gOutOfView.allMs - gOutOfView.inViewMs,
        100.0 * (gOutOfView.allMs - gOutOfView.inViewMs) / gOutOfView.inViewMs, gOutOfView.inViewMs,
        gOutOfView.allMs);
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
  gApp = app.get();
  origin::install();
  for (const char* scene : {"MainMenu", "GamePlay", "RenderStress"})
    benchmark::RegisterBenchmark((std::string("BM_RenderFrame/") + scene).c_str(), BM_RenderFrame,
                                 std::string(scene), Variant::Whole)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark("BM_RenderFrame/RenderStress_InViewOnly", BM_RenderFrame,
                               std::string("RenderStress"), Variant::InViewOnly)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_RenderFrame/RenderStress_CarDriving", BM_RenderFrame,
                               std::string("RenderStress"), Variant::CarDriving)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_OutOfViewCost", BM_OutOfViewCost)
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  // The window (and its GL objects and audio) goes before the engine, as in the game.
  app.reset();
  engine.reset();
  return 0;
}
