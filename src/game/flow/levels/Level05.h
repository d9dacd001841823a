#pragma once
#include "game/flow/holders/dutyline5.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 5: the wife to the supermarket, and the shopping.
Routine Level05(TaskRun<dutyline5>& run);

}  // namespace od
