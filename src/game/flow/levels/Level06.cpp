/*
 * Coroutine with two steps picked by run.task: the first stages the surrender and brings in the
 * car, the second only calls complete.
 */
#include "game/flow/levels/Level06.h"

#include "platform/physics/Rigidbody.h"

namespace od {

Routine Level06(TaskRun<dutyline6>& run) {
  using H = dutyline6;
  switch (run.task) {
    case 0:  // the thief gives up and drops the bag
      run.place();
      run.off(&GameManager::CurrentTrigger);
      run.play("PistolReadyTransition");
      // Gravity is what lets the bag drop; without a Rigidbody the step carries on.
      if (auto* bag = run.component<Rigidbody>(&H::bag)) bag->useGravity = true;
      run.play(&H::thief, "CratePushIdle");
      co_await run.wait(1);
      run.on(&H::realpolicecar);
      run.off(&H::policectrl);
      run.show("|Good job Take thief to police station ", 6);
      break;
    case 1:  // at the station
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
