#pragma once
#include <string>

namespace od {

// What a walk_to or drive_to step asks for: who goes (a path, or empty for the one the player
// controls), where to (the path of an object) and how.
struct AutoplayGoal {
  std::string target;
  std::string who;
  float reach = 1.f;      // m, flat, from the target's position
  double timeout = 60.0;  // s, counted as a wait counts them
  bool run = false;       // on foot: run (the on-screen stick) instead of walking (the keys)
};

}  // namespace od
