// libFuzzer target for FuzzHarness::store (see FuzzHarness.h). Built with -DOD_FUZZ=ON and run by
// scripts/fuzz.sh store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static od::FuzzHarness* harness = new od::FuzzHarness();  // lives for the whole run
  harness->store(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
