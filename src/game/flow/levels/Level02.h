#pragma once
#include "game/flow/holders/homelinelevel1.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 2: the picture of the stolen car, then the chase.
Routine Level02(TaskRun<homelinelevel1>& run);

}  // namespace od
