// Replaces the global operator new and delete of this test binary with counting ones, so a test
// can tell how many heap allocations a stretch of frames made.
#include "alloc/CountingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so it can already count allocations made while other globals are being
// constructed. It only goes up, so callers compare two readings.
std::atomic<std::uint64_t> g_allocations{0};

// Counts the request before trying it, so a failed allocation is counted too. It throws
// std::bad_alloc instead of returning null.
void* allocate(std::size_t size, std::size_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the check below would take for running out of memory.
  if (size == 0) size = 1;
  // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
  // up: 40 bytes at alignment 32 become 71 / 32 * 32 = 64.
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace od::test {
std::uint64_t heapAllocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace od::test

void* operator new(std::size_t size) {
  return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
  return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate(size, static_cast<std::size_t>(align));
}
// The catch turns a failure into the null this form promises; an exception leaving a noexcept
// function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, alignof(std::max_align_t));
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, alignof(std::max_align_t));
  } catch (...) {
    return nullptr;
  }
}
// std::free takes memory from both malloc and aligned_alloc, so the deletes need neither size nor
// alignment.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
