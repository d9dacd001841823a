#pragma once
#include "game/flow/holders/dutyline12.h"
#include "game/flow/levels/TaskRun.h"

namespace od {

// Level 12: saluting the chief and taking him to his chair.
Routine Level12(TaskRun<dutyline12>& run);

}  // namespace od
