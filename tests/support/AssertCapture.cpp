/*
 * Routes engine asserts into the innermost live AssertCapture or, when there is none, into a
 * failure of the running test.
 */
#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace od::test {

namespace {
// Top of a stack linked through outer_: a constructor pushes and a destructor restores the
// previous one, so captures must end in reverse order of creation, as scoped locals do.
AssertCapture* current = nullptr;

void failTest(const AssertFailure& f) {
  if (current) {
    recordAssert(f);
    return;
  }
  ADD_FAILURE_AT(f.file, f.line) << "assertion failed: " << f.condition << " (" << f.message << ")";
}

// Before main: every test of the binary runs with it.
const bool installed = (setAssertHandler(&failTest), true);
}  // namespace

void recordAssert(const AssertFailure& f) {
  current->messages_.emplace_back(f.message);
}

AssertCapture::AssertCapture() : outer_(current) {
  (void)installed;
  current = this;
}

AssertCapture::~AssertCapture() {
  current = outer_;
}

bool AssertCapture::reported(std::string_view fragment) const {
  if (!kAssertsEnabled) return Log::seen(fragment);
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const std::string& m) { return m.find(fragment) != std::string::npos; });
}

}  // namespace od::test
