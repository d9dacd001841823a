#pragma once
#include "game/flow/holders/dutyline14.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 14: the bomb in the market.
Routine Level14(TaskRun<dutyline14>& run);

}  // namespace od
