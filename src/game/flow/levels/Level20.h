#pragma once
#include "game/flow/holders/level20.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 20: the drive with both children.
Routine Level20(TaskRun<level20>& run);

}  // namespace od
