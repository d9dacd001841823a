#pragma once
#include "game/flow/holders/dutyline10.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 10: taking the robber to the helicopter.
Routine Level10(TaskRun<dutyline10>& run);

}  // namespace od
