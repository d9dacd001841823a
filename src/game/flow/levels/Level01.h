#pragma once
#include "game/flow/holders/homeline9.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 1: breakfast, the daughter to school, and the first seat at the station.
Routine Level01(TaskRun<homeline9>& run);

}  // namespace od
