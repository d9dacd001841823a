/*
 * Checks the headless OperatingSystem: which addresses it opens, what it logs, and where it gets
 * the time, platform and app identifier. An accepted address is added to a list that the tests
 * read back. A value set by a test takes the place of the real clock, platform or environment
 * until it is cleared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/OperatingSystem.h"

namespace od::test {
namespace {

class OperatingSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole test program, so TearDown turns the echo back on.
    Log::setEcho(false);
    Log::clearHistory();
  }
  void TearDown() override { Log::setEcho(true); }
  OperatingSystem os;  // headless, as it starts
};

TEST_F(OperatingSystems, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Schemes match in either case. Web addresses need a host right after the two slashes, and a
  // space or control character anywhere causes a refusal.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#x", true},
      {"HTTPS://ok.example", true},
      {"market://details?id=com.onduty.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"Market://details?id=x", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"http://a b", false},
      {" http://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http://?q=1", false},
      {"http:example.com", false},
      {"http://example.com/\n--help", false},
      {"http://example.com/\x7f", false},
      {"example.com", false},
  };
  for (const Case& c : cases) {
    Log::clearHistory();
    std::size_t before = os.openedUrls().size();
    EXPECT_EQ(os.openURL(c.url), c.opened) << c.url;
    // A refused address must leave the list as it was.
    EXPECT_EQ(os.openedUrls().size(), before + (c.opened ? 1 : 0)) << c.url;
    ASSERT_EQ(Log::history().size(), 1u) << c.url;
    const std::string& line = Log::history().front();
    if (c.opened)
      EXPECT_EQ(line, std::string("open url: ") + c.url);
    else
      EXPECT_EQ(line.rfind("refused to open ", 0), 0u) << line;
  }
}

TEST_F(OperatingSystems, HeadlessRecordsInOrderAndLogsRefusalsPrintably) {
  EXPECT_TRUE(os.headless());
  os.openURL("https://a.example");
  os.openURL("javascript:x");
  os.openURL("market://details?id=b");
  EXPECT_EQ(os.openedUrls(),
            (std::vector<std::string>{"https://a.example", "market://details?id=b"}));

  os.openURL("http://x.example/\nfake line");
  // The newline is logged as the four characters \x0a, so an address cannot forge a log line of
  // its own.
  EXPECT_TRUE(Log::seen("refused to open http://x.example/\\x0afake line"));
  for (const std::string& line : Log::history()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(OperatingSystems, QuitSetsTheFlagAndLogs) {
  EXPECT_FALSE(os.quitRequested());
  os.quit();
  EXPECT_TRUE(os.quitRequested());
  EXPECT_TRUE(Log::seen("quit requested"));
}

TEST_F(OperatingSystems, ClockCanBeFixedAndReleased) {
  std::tm wanted{};
  // std::tm counts years from 1900 and months from 0, so this is 6 May 2024.
  wanted.tm_year = 2024 - 1900;
  wanted.tm_mon = 4;
  wanted.tm_mday = 6;
  wanted.tm_hour = 3;
  wanted.tm_min = 30;
  wanted.tm_sec = 15;
  // Lets mktime work out daylight saving, so the same wall time comes back in whatever zone the
  // test runs.
  wanted.tm_isdst = -1;
  std::time_t at = std::mktime(&wanted);

  os.setClockForTests(at);
  std::tm t = os.localTime();
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 4);
  EXPECT_EQ(t.tm_mday, 6);
  EXPECT_EQ(t.tm_hour, 3);
  EXPECT_EQ(t.tm_min, 30);
  EXPECT_EQ(t.tm_sec, 15);
  // 10800 + 1800 + 15 = 12615.
  EXPECT_DOUBLE_EQ(os.localSecondsOfDay(), 3 * 3600 + 30 * 60 + 15);

  os.setClockForTests(std::nullopt);
  std::time_t now = std::time(nullptr);
  std::tm back = os.localTime();
  // Two seconds allow for the clock moving on between the two reads.
  EXPECT_LE(std::abs(std::difftime(std::mktime(&back), now)), 2.0);
  EXPECT_GE(os.localSecondsOfDay(), 0.0);
  // A leap second, 23:59:60, would give 86400, so the bound lies one above that.
  EXPECT_LT(os.localSecondsOfDay(), 86401.0);
}

TEST_F(OperatingSystems, PlatformIsOtherOnTheDesktop) {
  EXPECT_EQ(os.platform(), OperatingSystem::kOther);
  EXPECT_FALSE(os.isAndroid());
  EXPECT_FALSE(os.isIPhone());
  os.setPlatformForTests(std::string(OperatingSystem::kIPhone));
  EXPECT_EQ(os.platform(), "IPhonePlayer");
  EXPECT_TRUE(os.isIPhone());
  os.setPlatformForTests(std::nullopt);
  EXPECT_EQ(os.platform(), "other");
}

TEST_F(OperatingSystems, AppIdentifierFromSettingThenEnvironmentThenDefault) {
  const char* saved = std::getenv("ONDUTY_APP_ID");
  // Copied because the setenv calls below may invalidate the pointer from getenv.
  std::optional<std::string> keep = saved ? std::optional<std::string>(saved) : std::nullopt;

  unsetenv("ONDUTY_APP_ID");
  EXPECT_EQ(os.appIdentifier(), "com.onduty.game");
  // A variable that is set but empty counts as not set.
  setenv("ONDUTY_APP_ID", "", 1);
  EXPECT_EQ(os.appIdentifier(), "com.onduty.game");
  setenv("ONDUTY_APP_ID", "com.example.env", 1);
  EXPECT_EQ(os.appIdentifier(), "com.example.env");
  os.setAppIdentifier("com.example.set");
  EXPECT_EQ(os.appIdentifier(), "com.example.set");
  // An empty identifier clears the setting, and the environment applies again.
  os.setAppIdentifier("");
  EXPECT_EQ(os.appIdentifier(), "com.example.env");

  // Puts the variable back for later tests. The checks above are EXPECTs, which carry on after a
  // failure, so this is still reached.
  if (keep)
    setenv("ONDUTY_APP_ID", keep->c_str(), 1);
  else
    unsetenv("ONDUTY_APP_ID");
}

}  // namespace
}  // namespace od::test
