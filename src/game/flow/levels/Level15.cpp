/*
 * Plays the bedtime level one task per run, with dutyline15's objects switched around timed waits.
 */
#include "game/flow/levels/Level15.h"

namespace od {

Routine Level15(TaskRun<dutyline15>& run) {
  using H = dutyline15;
  switch (run.task) {
    case 0:  // after dinner
      run.show("Good Job after dinner Go to you bedrrom for sleeping", 7);
      run.off(&H::plocctrl);
      run.on(&H::cutscene);
      run.off(&GameManager::CurrentTrigger);
      co_await run.wait(7);
      // These switches belong after the wait: the cutscene goes before plocctrl returns.
      run.off(&H::cutscene);
      run.on(&H::plocctrl);
      run.off(&H::cutsneparent);
      run.on(&H::sleepingwife);
      break;
    case 1:  // asleep
      run.off(&H::plocctrl);
      run.on(&H::sleepingofficer);
      // Holds completion back 3 seconds, so the sleeping officer is seen first.
      co_await run.wait(3);
      run.complete();
      break;
    case 2:  // a second completion, which the controller ignores
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
