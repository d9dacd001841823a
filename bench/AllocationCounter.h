#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

// Counts heap allocations of the whole benchmark executable: linking AllocationCounter.cpp
// replaces the global operator new and delete with counting ones. Benchmarks read the count
// around their timed loop and print it beside their time.
namespace bench {

std::uint64_t allocations();

// Allocations per iteration of the timed loop since `before`, as a counter.
inline void reportAllocations(benchmark::State& state, std::uint64_t before,
                              const char* name = "allocs_per_iter") {
  const double n = static_cast<double>(allocations() - before);
  state.counters[name] =
      benchmark::Counter(state.iterations() ? n / static_cast<double>(state.iterations()) : 0.0);
}

}  // namespace bench
