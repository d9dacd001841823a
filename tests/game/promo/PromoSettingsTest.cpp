/*
 * Tests how PromoSettings takes its server address, from setServer or a config file, and builds
 * feed addresses on it. Both ways accept only a usable web address and keep the previous one when
 * they refuse. An empty string given to setServer clears the server, after which feedUrl returns
 * an empty address.
 */
#include "game/promo/PromoSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"

namespace od::test {
namespace {

class PromoSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clearHistory();
    dir = std::filesystem::temp_directory_path() /
          ("promo-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
  }
  std::filesystem::path write(const std::string& text) {
    std::filesystem::path f = dir / PromoSettings::kConfigFile;
    std::ofstream(f) << text;
    return f;
  }
  PromoSettings settings;
  std::filesystem::path dir;
};

TEST_F(PromoSettingsTest, FeedsSitAtTheServersRootAndNoServerMeansNoAddress) {
  EXPECT_EQ(settings.feedUrl(PromoSettings::kGoogleFeed), "");
  EXPECT_TRUE(settings.setServer("http://127.0.0.1:8000/"));
  // The slash at the end of the given address is dropped, so exactly one stands before the feed's
  // name.
  EXPECT_EQ(settings.feedUrl(PromoSettings::kGoogleFeed),
            "http://127.0.0.1:8000/Int_Brightmoor_Google.xml");
  for (const char* bad : {"ftp://example.com", "example.com", "http://", "http://a b"}) {
    EXPECT_FALSE(settings.setServer(bad)) << bad;
    EXPECT_EQ(settings.server(), "http://127.0.0.1:8000");
  }
  EXPECT_TRUE(Log::seen("promo server ignored: "));
  EXPECT_TRUE(settings.setServer(""));
  EXPECT_EQ(settings.feedUrl(PromoSettings::kAppleFeed), "");
}

TEST_F(PromoSettingsTest, ReadsTheServerFromTheConfigFile) {
  EXPECT_FALSE(settings.LoadFile(dir / "missing.json"));
  // A missing file yields false but is no error worth a log line, unlike the broken files below.
  EXPECT_TRUE(Log::history().empty());

  EXPECT_TRUE(settings.LoadFile(write(R"({"server": "https://promo.example.com"})")));
  EXPECT_EQ(settings.server(), "https://promo.example.com");

  // Broken JSON, a top level that is no object, a server that is no string and a scheme that is
  // refused: one log line each.
  for (const char* bad : {"{not json", "[1]", R"({"server": 3})", R"({"server": "file:///x"})"}) {
    Log::clearHistory();
    EXPECT_FALSE(settings.LoadFile(write(bad))) << bad;
    EXPECT_EQ(Log::history().size(), 1u) << bad;
    EXPECT_EQ(settings.server(), "https://promo.example.com");
  }
}

}  // namespace
}  // namespace od::test
