/*
 * Picks each store address from an environment variable or a built-in default, with Resolve making
 * the choice for both getters.
 */
#include "game/menus/StoreLinks.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace od {

namespace {
// http(s) only, and nothing a shell or browser could read as more than one address.
bool isWebAddress(std::string_view s) {
  // The cast keeps bytes from 0x80 up from comparing as negative where char is signed.
  for (char c : s)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (std::string_view scheme : {"https://", "http://"})
    if (s.size() > scheme.size() && s.substr(0, scheme.size()) == scheme) return true;
  return false;
}
}  // namespace

std::string StoreLinks::Resolve(const char* variable, const char* override, const char* fallback) {
  // An unset or empty variable is normal and falls back without a log line.
  if (!override || !*override) return fallback;
  if (isWebAddress(override)) return override;
  Log::write(std::string(variable) + " is not a web address, using " + fallback);
  return fallback;
}

std::string StoreLinks::MoreGames() {
  return Resolve("ONDUTY_MORE_GAMES_URL", std::getenv("ONDUTY_MORE_GAMES_URL"), kDefaultMoreGames);
}

std::string StoreLinks::ThisGame() {
  return Resolve("ONDUTY_STORE_URL", std::getenv("ONDUTY_STORE_URL"), kDefaultThisGame);
}

}  // namespace od
