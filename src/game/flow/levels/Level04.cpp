#include "game/flow/levels/Level04.h"

#include "game/world/DistanceCalculator.h"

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
      DistanceCalculator::CheckDistance = true;
      break;
    default:
      break;
  }
}

}  // namespace od
