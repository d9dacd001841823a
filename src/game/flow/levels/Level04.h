#pragma once
#include "game/flow/holders/dutyline4.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 4: escorting the cash van from the bank. The escort check ends the level.
Routine Level04(TaskRun<dutyline4>& run);

}  // namespace od
