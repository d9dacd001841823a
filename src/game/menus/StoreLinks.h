#pragma once
#include <string>

namespace od {

// The store addresses the menu opens. Release builds use the defaults; QA and other storefronts
// point them elsewhere through ONDUTY_MORE_GAMES_URL and ONDUTY_STORE_URL.
class StoreLinks {
 public:
  static constexpr const char* kDefaultMoreGames =
      "https://play.google.com/store/apps/dev?id=Brightmoor+Games";
  static constexpr const char* kDefaultThisGame =
      "https://play.google.com/store/apps/details?id=com.brightmoor.onduty";

  // The maker's list of games.
  static std::string MoreGames();
  // This game's own page, where the player can rate it.
  static std::string ThisGame();

  // The override when it is a web address, else the default (with one log line naming the
  // variable, so a mistyped setting does not send players to a broken page silently).
  static std::string Resolve(const char* variable, const char* override, const char* fallback);
};

}  // namespace od
