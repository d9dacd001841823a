#include "game/flow/levels/Level10.h"

namespace od {

Routine Level10(TaskRun<dutyline10>& run) {
  using H = dutyline10;
  switch (run.task) {
    case 0:  // the officers get in at the station
      run.off(&H::oficers_policestation);
      run.off(&H::policestationcar);
      run.show("Take The robber into car with officers", 10);
      break;
    case 1:  // at the bank
      run.on(&H::bankcar);
      run.on(&H::officer_bank);
      run.show("Good Job Now take the prisoner to helicopter we will move him to other city ", 12);
      run.putAt(&H::spawnpointbank);
      break;
    case 2:  // at the helicopter
      run.complete();
      break;
    default:
      break;
  }
  co_return;
}

}  // namespace od
