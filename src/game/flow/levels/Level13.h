#pragma once
#include "game/flow/holders/dutyline13.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 13: dropping two officers at their posts.
Routine Level13(TaskRun<dutyline13>& run);

}  // namespace od
