#include "game/flow/levels/Level04.h"

// The escort check lives with the world scripts; until they are in the build, arming it is a
// step that cannot be done (one log line), like any other missing piece of the scene.
#if __has_include("game/world/DistanceCalculator.h")
#include "game/world/DistanceCalculator.h"
#define OD_ESCORT_CHECK 1
#endif

namespace od {

Routine Level04(TaskRun<dutyline4>& run) {
  using H = dutyline4;
  switch (run.task) {
    case 0:  // into the car at the station
      run.off(&H::policestationcar);
      run.show("Go To the bank Cash Van is waiting for you", 10);
      break;
    case 1:  // at the bank: the van sets off and the escort starts
      run.show("Good Job follow Cash Van and maintain a good distance otherwise you will lose ",
               12);
      co_await run.wait(3);
      run.off(&H::cashcardummy);
      run.on(&H::realcashcar);
#ifdef OD_ESCORT_CHECK
      DistanceCalculator::CheckDistance = true;
#else
      run.missing("DistanceCalculator.CheckDistance", "is not in the build");
#endif
      break;
    default:
      break;
  }
}

}  // namespace od
