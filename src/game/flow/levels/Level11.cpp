/*
 * Coroutine that plays the step chosen by run.task: leave the station, arrive at the location,
 * then send the crowd away. Only the last step waits.
 */
#include "game/flow/levels/Level11.h"

namespace od {

Routine Level11(TaskRun<homeline11>& run) {
  using H = homeline11;
  switch (run.task) {
    case 0:  // off from the station
      run.off(&H::oficers_policestation);
      run.off(&H::policestationcar);
      run.show("Go to the location shown on map", 8);
      break;
    case 1:  // at the location
      run.on(&H::bankcar);
      run.on(&H::officer_bank);
      run.putAt(&H::spawnpointbank);
      run.show("Go and resolve the issue", 5);
      break;
    case 2:  // the crowd is sent away
      run.show("Move from here otherwise we will  take all of you to lockup", 8);
      run.place();
      run.play("Pointing");
      // Holds back complete so that the Pointing animation has time to show first.
      co_await run.wait(5);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
