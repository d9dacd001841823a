#pragma once
#include <string_view>

namespace od {

// The key names a window can deliver: SDL's names of the keys ("W", "Left Shift", "Space",
// "Keypad 5"), which is what Input matches (without regard to case). Headless runs have no SDL,
// so the list is kept here; scenarios check their keys against it, so a misspelt key fails the
// scenario instead of pressing a key that no window could ever send.
class KeyNames {
 public:
  static bool isKnown(std::string_view name);
};

}  // namespace od
