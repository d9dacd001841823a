#pragma once
#include "game/flow/holders/level19.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 19: the school run with the daughter.
Routine Level19(TaskRun<level19>& run);

}  // namespace od
