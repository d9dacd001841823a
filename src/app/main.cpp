// onduty: the game. `onduty --headless` runs the same game loop without a window, for tests,
// bots and benchmarks; see the README for the options and the scenario format.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "game/GameComponents.h"
#include "game/promo/PromoSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
#include "platform/engine/ScenarioSteps.h"
#include "platform/window/WindowApp.h"

namespace {

struct Options {
  bool headless = false;
  std::string scene;
  long frames = -1;
  double seconds = -1;
  std::string scenario;
  bool dump = false;
  std::string dataDir;
  std::string assetDir;
  std::string logFile;
  float frameTime = 1.f / 60.f;
  std::string screenshot;
  std::string promoServer;
  std::string autoplay;             // levels and sets of walkthroughs to play: "1-3,5,yard"
  std::string walkthrough;          // one walkthrough, reported as a row of the autoplay table
  std::string walkthroughs;         // the folder they are in
  std::vector<std::string> passOn;  // what each walkthrough of an autoplay run is given too
  long jobs = 1;                    // walkthroughs of an autoplay run played at once
};

void usage() {
  std::puts(
      "usage: onduty [--headless] [--scene NAME] [--frames N | --seconds S] [--scenario FILE]\n"
      "              [--dump] [--data-dir DIR] [--assets DIR] [--log-file FILE]\n"
      "              [--frame-time SECONDS] [--screenshot FILE] [--promo-server URL]\n"
      "              [--autoplay LEVELS | --walkthrough FILE] [--walkthroughs DIR] [--jobs N]");
}

// A number from the command line, whole and within [min, max] (integers), or finite and within
// [min, max] (floating point: "nan", "inf" and hex floats are no number of seconds).
template <class T>
bool number(std::string_view text, T& out, T min, T max) {
  T v{};
  if constexpr (std::is_floating_point_v<T>) {
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(d) ||
        s.find_first_of("xXnNiI") != std::string::npos)
      return false;
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) return false;
    v = static_cast<T>(d);
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < min || v > max) return false;
  }
  out = v;
  return true;
}

// Fills `o` from the command line. On a refused argument, one line naming it (and why) goes to
// stderr and the result is false.
bool parse(int argc, char** argv, Options& o) {
  auto refuse = [](const std::string& why) {
    std::cerr << "onduty: " << why << "\n";
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    auto missing = [&] { return refuse(std::string(a) + " needs a value"); };
    auto bad = [&](const std::string& v, const char* what) {
      return refuse(std::string(a) + " \"" + v + "\": " + what);
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--dump")
      o.dump = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return missing();
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return missing();
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return missing();
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return missing();
      o.passOn.insert(o.passOn.end(), {std::string(a), o.assetDir});
    } else if (a == "--log-file") {
      if (!value(o.logFile)) return missing();
      o.passOn.insert(o.passOn.end(), {std::string(a), o.logFile});
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return missing();
    } else if (a == "--promo-server") {
      if (!value(o.promoServer)) return missing();
      o.passOn.insert(o.passOn.end(), {std::string(a), o.promoServer});
    } else if (a == "--autoplay") {
      if (!value(o.autoplay)) return missing();
      o.headless = true;
    } else if (a == "--walkthrough") {
      if (!value(o.walkthrough)) return missing();
      o.headless = true;
    } else if (a == "--walkthroughs") {
      if (!value(o.walkthroughs)) return missing();
    } else if (a == "--jobs") {
      if (!value(v)) return missing();
      if (!number(v, o.jobs, 1L, 256L))
        return bad(v, "not a number of jobs (a whole number from 1 to 256)");
    } else if (a == "--frames") {
      if (!value(v)) return missing();
      if (!number(v, o.frames, 0L, od::ScenarioSteps::kMaxFrames))
        return bad(v, "not a number of frames (a whole number from 0 to 10000000)");
    } else if (a == "--seconds") {
      if (!value(v)) return missing();
      if (!number(v, o.seconds, 0.0, od::ScenarioSteps::kMaxWaitSeconds))
        return bad(v, "not a number of seconds (from 0 to 86400)");
    } else if (a == "--frame-time") {
      if (!value(v)) return missing();
      if (!number(v, o.frameTime, 1e-6f, 1.f))
        return bad(v, "not a frame time (seconds, above 0 and at most 1)");
      o.passOn.insert(o.passOn.end(), {std::string(a), v});
    } else if (a == "--help" || a == "-h") {
      usage();
      std::exit(0);
    } else {
      return refuse("unknown option " + std::string(a));
    }
  }
  if (!o.autoplay.empty() && (!o.walkthrough.empty() || !o.scenario.empty()))
    return refuse("--autoplay plays walkthroughs of its own: no --walkthrough or --scenario");
  if (!o.walkthrough.empty() && !o.scenario.empty())
    return refuse("--walkthrough is a scenario: no --scenario beside it");
  if (!o.walkthrough.empty()) o.scenario = o.walkthrough;
  return true;
}

std::string defaultAssets() {
  if (const char* env = std::getenv("ONDUTY_ASSETS")) return env;
#ifdef OD_ASSET_DIR
  return OD_ASSET_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path defaultWalkthroughs() {
  if (const char* env = std::getenv("ONDUTY_WALKTHROUGHS")) return env;
#ifdef OD_WALKTHROUGH_DIR
  return OD_WALKTHROUGH_DIR;
#else
  return "tests/walkthroughs";
#endif
}

// --autoplay: each walkthrough in a process of its own, one row each.
int runAutoplay(const Options& opt, const char* argv0) {
  std::filesystem::path dir =
      opt.walkthroughs.empty() ? defaultWalkthroughs() : std::filesystem::path(opt.walkthroughs);
  std::vector<od::Autoplay::Entry> entries;
  std::string error;
  if (!od::Autoplay::plan(opt.autoplay, dir, entries, error)) {
    std::cerr << "onduty: --autoplay \"" << opt.autoplay << "\": " << error << "\n";
    usage();
    return 2;
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = argv0;
  return od::Autoplay::table(entries, self, opt.passOn, std::cout, static_cast<int>(opt.jobs));
}

void registerComponents() {
  od::registerPlatformComponents(od::ComponentRegistry::global());
  od::RegisterGameComponents(od::ComponentRegistry::global());
}

// The start-up both kinds of run share: assets, build list, saved progress, the scenario file
// and the first scene. 0 when the game is ready, else the exit status.
int prepare(const Options& opt, od::Engine& engine, od::Scenario& scenario) {
  engine.scenes().setAssetDir(opt.assetDir.empty() ? defaultAssets() : opt.assetDir);
  std::string error;
  if (!engine.scenes().loadBuildList(&error)) {
    std::cerr << "onduty: " << error << "\n";
    return 1;
  }
  std::filesystem::path dataDir = od::DataFolder::resolve(opt.dataDir);
  engine.openStore(od::DataFolder::prefsFile(dataDir));
  // The feed server: promo.json in the data folder, the command line over it.
  od::PromoSettings::Instance().LoadFile(dataDir / od::PromoSettings::kConfigFile);
  if (!opt.promoServer.empty()) od::PromoSettings::Instance().setServer(opt.promoServer);
  engine.ads().setDataFile(dataDir / "ads-consent.json");

  if (!opt.scenario.empty() && !scenario.loadFile(opt.scenario, error)) {
    std::cerr << "onduty: " << error << "\n";
    return 2;
  }
  scenario.applyStore();
  std::string first = !scenario.startScene().empty() ? scenario.startScene()
                      : !opt.scene.empty()           ? opt.scene
                                                     : engine.scenes().buildList().front();
  if (!engine.scenes().loadNow(first, &error)) {
    std::cerr << "onduty: " << error << "\n";
    return 1;
  }
  return 0;
}

// 0 when every step passed; the failed step is printed.
int runScenario(const Options& opt, od::Scenario& scenario) {
  std::string failure;
  if (!scenario.run(failure)) {
    std::cerr << "scenario failed: " << failure << "\n";
    return 1;
  }
  std::cerr << "scenario passed: " << opt.scenario << "\n";
  return 0;
}

void dump(od::Engine& engine) {
  if (od::Scene* s = engine.scenes().activeScene())
    std::cout << od::SceneDumper::dump(*s).dump(2) << "\n";
}

// The game in a window: the same frames as headless, at the real frame time, drawn and fed
// with the player's input. --frames / --seconds / --scenario end it as they end a headless run.
int runWindowed(const Options& opt) {
  registerComponents();
  od::Engine engine;
  od::WindowApp app(engine);
  std::string error;
  if (!app.open("On Duty", opt.assetDir.empty() ? defaultAssets() : opt.assetDir, error)) {
    std::cerr << "onduty: cannot open a window: " << error
              << "; run `onduty --headless` to play without one\n";
    return 1;
  }
  od::Scenario scenario(engine, opt.frameTime);
  scenario.setPacing(od::Scenario::Clock::realTime());
  scenario.setScreenshotHandler(
      [&app](const std::string& file, std::string& why) { return app.screenshot(file, why); });
  scenario.setMouseClickHandler(
      [&app](glm::vec2 at, std::string& why) { return app.mouseClick(at, why); });
  scenario.setKeyHandler([&app](const std::string& key, bool down, std::string& why) {
    return app.key(key, down, why);
  });
  scenario.setControllerHandler([&app](const std::string& button, bool down, std::string& why) {
    return app.controllerButton(button, down, why);
  });
  if (int rc = prepare(opt, engine, scenario)) return rc;

  int rc = 0;
  if (!opt.scenario.empty()) {
    rc = runScenario(opt, scenario);
  } else {
    app.run(opt.frames, opt.seconds);
  }
  if (!opt.screenshot.empty() && !app.screenshot(opt.screenshot, error)) {
    std::cerr << "onduty: " << error << "\n";
    rc = 1;
  }
  if (opt.dump) dump(engine);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    usage();
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  if (!opt.autoplay.empty()) return runAutoplay(opt, argv[0]);
  if (!opt.logFile.empty() && !od::Log::setFile(opt.logFile))
    std::cerr << "onduty: cannot write the log file " << opt.logFile << "\n";

  if (!opt.headless) return runWindowed(opt);

  registerComponents();
  od::Engine engine;
  od::Scenario scenario(engine, opt.frameTime);
  // Downloads arrive in real time: while one is in flight, frames keep to the clock.
  scenario.setPacing(od::Scenario::Clock::realTime());
  if (!opt.walkthrough.empty()) {
    // One row of an autoplay table: the log goes to the log file alone, the clock is fixed.
    od::Log::setEcho(false);
    setenv("TZ", "UTC", 1);
    tzset();
    engine.os().setClockForTests(od::Autoplay::kClock);
  }
  if (int rc = prepare(opt, engine, scenario)) return rc;
  if (!opt.walkthrough.empty()) {
    std::string failure;
    bool passed = scenario.run(failure);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return od::Autoplay::report(od::Autoplay::entryFor(opt.walkthrough), scenario, passed, failure,
                                wall, std::cout, std::cerr);
  }
  if (!opt.screenshot.empty()) od::Log::write("--screenshot skipped: headless runs have no window");

  int rc = 0;
  if (!opt.scenario.empty()) {
    rc = runScenario(opt, scenario);
  } else if (opt.frames >= 0) {
    scenario.frames(opt.frames);
  } else if (opt.seconds >= 0) {
    scenario.advance(opt.seconds);
  } else {
    // Without a limit a headless run is a smoke run of one frame.
    scenario.frames(1);
  }

  if (opt.dump) dump(engine);
  return rc;
}
