#pragma once
#include "game/flow/holders/dutyline7.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 7: the brother carries a chair inside, then is taken home.
Routine Level07(TaskRun<dutyline7>& run);

}  // namespace od
