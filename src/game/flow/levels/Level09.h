#pragma once
#include "game/flow/holders/dutyline9.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 9: the bank robbery, with officers.
Routine Level09(TaskRun<dutyline9>& run);

}  // namespace od
