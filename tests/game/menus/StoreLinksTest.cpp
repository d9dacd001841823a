/*
 * Table test of StoreLinks::Resolve: an override is returned as it stands only when it is one
 * whole http or https address; otherwise the fallback comes back, with a log line unless the
 * override is unset or empty.
 */
#include "game/menus/StoreLinks.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace od {
namespace {

TEST(StoreLinks, OverridesMustBeSingleWebAddresses) {
  struct Case {
    const char* override;
    bool taken;
    bool logged;
  };
  const Case cases[] = {
      {nullptr, false, false},
      {"", false, false},
      {"https://example.org/store", true, false},
      {"http://example.org/store", true, false},
      {"https://", false, true},
      {"javascript:alert(1)", false, true},
      {"https://example.org/a b", false, true},
      {"https://example.org/\n--flag", false, true},
  };
  Log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override ? c.override : "(unset)");
    // A line left by an earlier rejected case would satisfy the check of a later one.
    Log::clearHistory();
    std::string got = StoreLinks::Resolve("ONDUTY_STORE_URL", c.override, "https://fallback.test/");
    EXPECT_EQ(got, c.taken ? std::string(c.override) : "https://fallback.test/");
    EXPECT_EQ(Log::seen("ONDUTY_STORE_URL is not a web address"), c.logged);
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace od
