#pragma once
#include <functional>

#include "platform/core/Routine.h"

namespace od {

class GameManager;

// The per-level task scripts, by level number. The game controller runs the current level's
// script once each time a task is triggered; each level's script registers itself here.
//
// A script runs as a routine on the game controller: its first part runs inside the call that
// triggers the task, up to its first wait.
class TaskScript {
 public:
  using Script = std::function<Routine(GameManager&)>;

  // Registers (or replaces) the script of `level`; an empty script removes it. A level below 1
  // is refused with one log line.
  static void Register(int level, Script script);
  // The script of `level`, or an empty one when none is registered.
  static Script Find(int level);
};

}  // namespace od
