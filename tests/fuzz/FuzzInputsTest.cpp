// The inputs kept in tests/fuzz-inputs/TARGET/ (each one found a fault, or stands for one that
// was found and fixed) replayed through the fuzz targets' own harness: every one must end
// cleanly. A fuzz run's crash file dropped into the folder joins this test as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "platform/core/Log.h"

namespace od {
namespace {

namespace fs = std::filesystem;

TEST(FuzzInputs, EveryKeptInputEndsCleanly) {
  FuzzHarness harness;
  const struct {
    const char* target;
    std::function<void(std::string_view)> run;
  } targets[] = {
      {"picture", [&](std::string_view in) { harness.picture(in); }},
      {"scene", [&](std::string_view in) { harness.scene(in); }},
      {"store", [&](std::string_view in) { harness.store(in); }},
      {"scenario", [&](std::string_view in) { harness.scenario(in); }},
      {"feed", [&](std::string_view in) { harness.feed(in); }},
  };
  for (const auto& t : targets) {
    fs::path dir = fs::path(OD_FUZZ_INPUTS) / t.target;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) inputs.push_back(e.path());
    EXPECT_FALSE(inputs.empty()) << "no inputs kept for " << t.target;
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      std::ifstream in(input, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      t.run(bytes);  // a broken promise traps, and the test dies naming nothing but this file
    }
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace od
