#pragma once
// In the test binaries an engine assert fails the running test with its message and lets the
// test go on (tests/support/AssertCapture.cpp installs the handler before any test runs). A
// test that breaks an invariant on purpose holds an AssertCapture, which collects the asserts
// instead.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assert.h"

namespace od::test {

void recordAssert(const AssertFailure& failure);

class AssertCapture {
 public:
  AssertCapture();
  ~AssertCapture();
  AssertCapture(const AssertCapture&) = delete;
  AssertCapture& operator=(const AssertCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  // The check reported `fragment`: with asserts, one caught assert says it; without, the one
  // log line an OD_VERIFY writes does (an OD_ASSERT alone says nothing there).
  bool reported(std::string_view fragment) const;

 private:
  friend void recordAssert(const AssertFailure& failure);
  std::vector<std::string> messages_;
  AssertCapture* outer_;
};

}  // namespace od::test
