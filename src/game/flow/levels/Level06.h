#pragma once
#include "game/flow/holders/dutyline6.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 6: catching the thief and taking him to the station.
Routine Level06(TaskRun<dutyline6>& run);

}  // namespace od
