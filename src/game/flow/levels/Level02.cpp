/*
 * Coroutine that plays the one step chosen by run.task; numbers other than 0 and 1 do nothing.
 */
#include "game/flow/levels/Level02.h"

namespace od {

Routine Level02(TaskRun<homelinelevel1>& run) {
  using H = homelinelevel1;
  switch (run.task) {
    case 0:  // the picture of the car
      run.show("hey officer here is picture of car go and crash this car", 7);
      // This switch and the next are reversed after the wait; otherwise the control object would
      // stay off.
      run.off(&H::plocctrl);
      run.on(&H::cutscene);
      run.off(&GameManager::CurrentTrigger);
      co_await run.wait(7);
      run.off(&H::cutscene);
      run.on(&H::plocctrl);
      run.show("Go To parking and pick your car", 7);
      break;
    case 1:  // into the car at the parking
      run.off(&H::policestationcar);
      run.show("Car is shown on map Go hit them and stop the car", 7);
      break;
    default:
      break;
  }
}

}  // namespace od
