#pragma once
#include "game/flow/holders/dutyline15.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 15: after dinner, off to bed.
Routine Level15(TaskRun<dutyline15>& run);

}  // namespace od
