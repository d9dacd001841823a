/*
 * Stages the bomb level one task per run, reaching the scene only through dutyline14's fields, so
 * an empty field costs one step and the rest of the case still runs.
 */
#include "game/flow/levels/Level14.h"

namespace od {

Routine Level14(TaskRun<dutyline14>& run) {
  using H = dutyline14;
  switch (run.task) {
    case 0:  // the news of the bomb
      run.show("Someone Put the bomb in market go diffuse it", 8);
      run.off(&H::plocctrl);
      run.on(&H::cutscene);
      run.off(&GameManager::CurrentTrigger);
      // The cutscene stays on and plocctrl off for these 7 seconds; without the wait both would
      // flip straight back.
      co_await run.wait(7);
      run.off(&H::cutscene);
      run.on(&H::plocctrl);
      break;
    case 1:  // into the car
      run.off(&H::policestationcar);
      run.show("Go To market", 8);
      break;
    case 2:  // at the market
      run.on(&H::policecarbombplace);
      run.putAt(&H::spawnpoint);
      run.show("Go and diffuse bomb", 6);
      break;
    case 3:  // the bomb defused
      run.place();
      run.on(&H::policecarbombplace);
      run.off(&H::bombdiffuse);
      co_await run.wait(2);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
