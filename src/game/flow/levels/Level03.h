#pragma once
#include "game/flow/holders/dutylinelevel3.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 3: guard duty while an officer takes the prisoner.
Routine Level03(TaskRun<dutylinelevel3>& run);

}  // namespace od
