#pragma once
#include "game/flow/holders/level16.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 16: carrying a chair and two lamps into place.
Routine Level16(TaskRun<level16>& run);

}  // namespace od
