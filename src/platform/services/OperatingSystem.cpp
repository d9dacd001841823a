/*
 * Answers clock, platform and app-id queries from an override when one is set, otherwise from the
 * real clock, the environment or a built-in default. Opening an address passes one check, is
 * logged and recorded, and only then, when not headless, starts a child process. Quitting just
 * raises a flag that quitRequested() reports.
 */
#include "platform/services/OperatingSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

extern char** environ;

namespace od {

OperatingSystem& Env::os() {
  // Built on the first call and used whenever no instance is installed, so setOs(nullptr) goes
  // back to it.
  static OperatingSystem fallback;
  return slots().os ? *slots().os : fallback;
}

void Env::setOs(OperatingSystem* os) {
  slots().os = os;
}

namespace {

std::tm toLocal(std::time_t t) {
  std::tm out{};
  // localtime_r fills the caller's struct, where localtime would hand out one shared static
  // buffer.
  localtime_r(&t, &out);
  return out;
}

}  // namespace

std::tm OperatingSystem::localTime() const {
  return toLocal(fixedClock_ ? *fixedClock_ : std::time(nullptr));
}

double OperatingSystem::localSecondsOfDay() const {
  double fraction = 0.0;
  std::time_t now;
  if (fixedClock_) {
    now = *fixedClock_;
  } else {
    auto t = std::chrono::system_clock::now();
    now = std::chrono::system_clock::to_time_t(t);
    auto whole = std::chrono::system_clock::from_time_t(now);
    fraction = std::chrono::duration<double>(t - whole).count();
    // to_time_t may round up instead of truncating, which would make the difference negative.
    if (fraction < 0.0) fraction = 0.0;
  }
  std::tm tm = toLocal(now);
  // 13:30:15.25 gives 46800 + 1800 + 15 + 0.25 = 48615.25; a fixed clock adds no fraction.
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

void OperatingSystem::setClockForTests(std::optional<std::time_t> now) {
  fixedClock_ = now;
}

std::string OperatingSystem::platform() const {
  return platformOverride_ ? *platformOverride_ : kOther;
}

void OperatingSystem::setPlatformForTests(std::optional<std::string> name) {
  platformOverride_ = std::move(name);
}

std::string OperatingSystem::appIdentifier() const {
  if (!appIdentifier_.empty()) return appIdentifier_;
  if (const char* env = std::getenv("ONDUTY_APP_ID"); env && *env) return env;
  return kDefaultAppIdentifier;
}

void OperatingSystem::setAppIdentifier(std::string id) {
  appIdentifier_ = std::move(id);
}

bool OperatingSystem::isOpenableUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "market://",
                                                  "itms-apps://"};
  for (std::string_view scheme : kSchemes) {
    if (!LogText::startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    std::size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
  }
  return false;
}

bool OperatingSystem::openURL(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::write("refused to open " + LogText::printable(url));
    return false;
  }
  Log::write("open url: " + url);
  // Recorded before the launch, so an address whose start fails is still in openedUrls().
  opened_.push_back(url);
  if (headless_) return true;

  // No shell: the address is one argv entry, and it starts with its scheme, so xdg-open can
  // never read it as an option.
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error number directly, so rc, not errno, goes to strerror.
  if (rc != 0) {
    Log::write("could not start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  // Reap it in the background so no zombie is left, without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void OperatingSystem::quit() {
  quitRequested_ = true;
  Log::write("quit requested");
}

}  // namespace od
