#pragma once
#include "game/flow/holders/level17.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 18: the school run with both children.
Routine Level18(TaskRun<level17>& run);

}  // namespace od
