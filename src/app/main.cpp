// onduty: the game. `onduty --headless` runs the same game loop without a window, for tests,
// bots and benchmarks; see the README for the options and the scenario format.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "game/GameComponents.h"
#include "game/promo/PromoSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneDumper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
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
};

void usage() {
  std::puts(
      "usage: onduty [--headless] [--scene NAME] [--frames N | --seconds S] [--scenario FILE]\n"
      "              [--dump] [--data-dir DIR] [--assets DIR] [--log-file FILE]\n"
      "              [--frame-time SECONDS] [--screenshot FILE] [--promo-server URL]");
}

template <class T>
bool number(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    std::string s(text);
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0') return false;
    out = static_cast<T>(v);
    return true;
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--dump")
      o.dump = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return false;
    } else if (a == "--log-file") {
      if (!value(o.logFile)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--promo-server") {
      if (!value(o.promoServer)) return false;
    } else if (a == "--frames") {
      if (!value(v) || !number(v, o.frames) || o.frames < 0) return false;
    } else if (a == "--seconds") {
      if (!value(v) || !number(v, o.seconds) || o.seconds < 0) return false;
    } else if (a == "--frame-time") {
      if (!value(v) || !number(v, o.frameTime) || o.frameTime <= 0.f || o.frameTime > 1.f)
        return false;
    } else if (a == "--help" || a == "-h") {
      usage();
      std::exit(0);
    } else {
      std::cerr << "onduty: unknown option " << a << "\n";
      return false;
    }
  }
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
  if (!opt.logFile.empty() && !od::Log::setFile(opt.logFile))
    std::cerr << "onduty: cannot write the log file " << opt.logFile << "\n";

  if (!opt.headless) return runWindowed(opt);

  registerComponents();
  od::Engine engine;
  od::Scenario scenario(engine, opt.frameTime);
  if (int rc = prepare(opt, engine, scenario)) return rc;
  if (!opt.screenshot.empty()) od::Log::write("--screenshot skipped: headless runs have no window");

  int rc = 0;
  if (!opt.scenario.empty()) {
    rc = runScenario(opt, scenario);
  } else if (opt.frames >= 0) {
    scenario.frames(opt.frames);
  } else if (opt.seconds >= 0) {
    scenario.advance(static_cast<float>(opt.seconds));
  } else {
    // Without a limit a headless run is a smoke run of one frame.
    scenario.frames(1);
  }

  if (opt.dump) dump(engine);
  return rc;
}
