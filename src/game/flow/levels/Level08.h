#pragma once
#include "game/flow/holders/dutyline8.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 8: the wife to the parlour, then the meeting at the station.
Routine Level08(TaskRun<dutyline8>& run);

}  // namespace od
