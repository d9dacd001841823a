/*
 * Coroutine for a level with a single scripted task, which sets up the officer and the cutscene
 * without waiting.
 */
#include "game/flow/levels/Level03.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level03(TaskRun<dutylinelevel3>& run) {
  using H = dutylinelevel3;
  switch (run.task) {
    case 0:  // at the post; the duty officer comes along
      run.place();
      EnableAgent(run, &H::dutyofficer);
      run.enable(&H::dutyofficer, "EnemyAI");
      run.on(&H::cutscene);
      run.show(
          "Now your duty is  here Wait here Some Officer take prisenor you will have to give duty "
          "here",
          10);
      run.enable(&H::dutyofficer, "EnemyAI");
      break;
    default:
      break;
  }
  // No branch awaits anything, so this statement is what makes the function a coroutine.
  co_return;
}

}  // namespace od
