#include "game/flow/levels/Level09.h"

namespace od {

Routine Level09(TaskRun<dutyline9>& run) {
  using H = dutyline9;
  switch (run.task) {
    case 0:  // the officers get in at the station
      run.off(&H::oficers_policestation);
      run.off(&H::policestationcar);
      run.show("Go to bank with officers and arrest the robbers ", 10);
      break;
    case 1:  // at the bank
      run.on(&H::bankcar);
      run.on(&H::officer_bank);
      run.putAt(&H::spawnpointbank);
      run.show("Go inside bank with officers and arrest the robbers ", 10);
      break;
    case 2:  // the robbers give up
      run.place();
      run.play("PistolReadyTransition");
      run.play(&H::thief, "CratePushIdle");
      run.play(&H::thief2, "CratePushIdle");
      co_await run.wait(3);
      run.complete();
      break;
    // Past the completing task: these run only if their checkpoints are used behind the panel.
    case 4:
      run.play(&GameManager::PlayerAnim3, "BenchSittingIdle");
      run.complete();
      break;
    case 5:
      run.off(&GameManager::father);
      break;
    default:
      break;
  }
}

}  // namespace od
