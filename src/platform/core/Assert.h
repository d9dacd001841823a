#pragma once
#include <string_view>

// Invariant checks, for states that would otherwise go wrong silently (a hierarchy that no
// longer agrees with itself, a callback out of its order, a routine outliving its owner).
//
//   OD_ASSERT(cond, message)   builds with asserts: a false condition goes to the assert
//                              handler. Otherwise it compiles to nothing.
//   OD_VERIFY(cond, message)   the same with asserts; otherwise a false condition writes the
//                              message as one log line. Either way it yields the condition, so
//                              the caller can leave a safe state:
//                                if (!OD_VERIFY(ok, "...")) return;
//
// `message` is evaluated only when the check fails. Asserts are on in debug builds (no NDEBUG)
// or with -DOD_ASSERTS=1. The default handler prints the message and aborts; the test binaries
// install one that fails the running test instead, so one broken check does not end the run.
#ifndef OD_ASSERTS
#ifdef NDEBUG
#define OD_ASSERTS 0
#else
#define OD_ASSERTS 1
#endif
#endif

namespace od {

struct AssertFailure {
  const char* condition;
  std::string_view message;
  const char* file;
  int line;
};
using AssertHandler = void (*)(const AssertFailure& failure);

inline constexpr bool kAssertsEnabled = OD_ASSERTS != 0;

// Returns the handler it replaces; nullptr restores the default.
AssertHandler setAssertHandler(AssertHandler handler);

// Reached only through the macros. Both return false, for OD_VERIFY to yield.
bool assertFailed(const char* condition, std::string_view message, const char* file, int line);
bool verifyFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace od

#if OD_ASSERTS
#define OD_ASSERT(cond, message) \
  ((cond) ? void(0) : void(::od::assertFailed(#cond, (message), __FILE__, __LINE__)))
#define OD_VERIFY(cond, message) \
  (static_cast<bool>(cond) || ::od::assertFailed(#cond, (message), __FILE__, __LINE__))
#else
#define OD_ASSERT(cond, message) void(sizeof(!(cond)))
#define OD_VERIFY(cond, message) \
  (static_cast<bool>(cond) || ::od::verifyFailed(#cond, (message), __FILE__, __LINE__))
#endif
