#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace od {

// The device around the game: its clock, which platform it is, the app's identifier, opening
// web and store addresses, and quitting. Headless (the default until a window opens) nothing
// leaves the process: addresses are only logged and recorded.
class OperatingSystem {
 public:
  // The names platform() answers; the feed and store code compare against these.
  static constexpr const char* kAndroid = "Android";
  static constexpr const char* kIPhone = "IPhonePlayer";
  static constexpr const char* kOther = "other";
  static constexpr const char* kDefaultAppIdentifier = "com.onduty.game";

  OperatingSystem() = default;

  // The device's local date and time, or the fixed clock set for tests.
  std::tm localTime() const;
  // Seconds since local midnight with the fraction (for hands that sweep).
  double localSecondsOfDay() const;
  // Fixes the clock at this moment (local time of that instant); nullopt goes back to the real one.
  void setClockForTests(std::optional<std::time_t> now);

  // kOther on this desktop build; tests may pretend to be a phone.
  std::string platform() const;
  bool isAndroid() const { return platform() == kAndroid; }
  bool isIPhone() const { return platform() == kIPhone; }
  void setPlatformForTests(std::optional<std::string> name);

  // The package / bundle id: setAppIdentifier() if set, else $ONDUTY_APP_ID if non-empty, else
  // kDefaultAppIdentifier. An empty argument drops the explicit setting.
  std::string appIdentifier() const;
  void setAppIdentifier(std::string id);

  // Opens a web or store address in the system's browser or store app. Only http, https,
  // market and itms-apps addresses with a host and without spaces or control characters are
  // opened; anything else logs one "refused to open ..." line and answers false.
  bool openURL(const std::string& url);
  static bool isOpenableUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

  void setHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }

  // Asks the app loop to end after the current frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  std::optional<std::time_t> fixedClock_;
  std::optional<std::string> platformOverride_;
  std::string appIdentifier_;
  std::vector<std::string> opened_;
  bool headless_ = true;
  bool quitRequested_ = false;
};

}  // namespace od
