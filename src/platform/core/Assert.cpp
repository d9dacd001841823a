/*
 * Routes failed assertions to a replaceable handler that aborts by default, while failed
 * verifications are just logged and return false.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace od {

namespace {
void abortWithMessage(const AssertFailure& f) {
  // The message is a string_view with no guaranteed terminator, so its length is passed.
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%.*s)\n", f.file, f.line, f.condition,
               static_cast<int>(f.message.size()), f.message.data());
  std::abort();
}

AssertHandler handler = &abortWithMessage;
}  // namespace

AssertHandler setAssertHandler(AssertHandler h) {
  AssertHandler previous = handler;
  // Null restores the default, so the handler is never null.
  handler = h ? h : &abortWithMessage;
  return previous;
}

bool assertFailed(const char* condition, std::string_view message, const char* file, int line) {
  handler(AssertFailure{condition, message, file, line});
  return false;
}

bool verifyFailed(const char*, std::string_view message, const char*, int) {
  Log::write(message);
  return false;
}

}  // namespace od
