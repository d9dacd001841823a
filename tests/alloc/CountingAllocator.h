#pragma once
#include <cstdint>

namespace od::test {

// Heap allocations made by the whole binary so far (CountingAllocator.cpp counts them).
std::uint64_t heapAllocations();

}  // namespace od::test
