#pragma once
#include "game/flow/holders/homeline11.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 11: resolving the trouble at the shown location.
Routine Level11(TaskRun<homeline11>& run);

}  // namespace od
