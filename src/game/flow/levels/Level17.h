#pragma once
#include "game/flow/holders/Level1_script.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 17: the family trip to the market; its cutscene ends the level.
Routine Level17(TaskRun<Level1_script>& run);

}  // namespace od
