#include "game/flow/levels/Level08.h"

#include "game/flow/holders/Level1_script.h"

namespace od {

Routine Level08(TaskRun<dutyline8>& run) {
  using H = dutyline8;
  switch (run.task) {
    case 0:  // the wife gets in at home
      run.off(&H::wifehouse);
      run.off(&H::garragecar);
      run.show("drop your wife to parlor ", 8);
      break;
    case 1:  // at the parlour
      run.show("Go to police station ", 8);
      run.on(&H::wifeparlor);
      break;
    case 2:  // at the station
      run.show("Go Inside the meeting room ", 10);
      run.on(&H::policestation_cardummy);
      run.putAt(&H::policestation_spawnpoint);
      break;
    case 3:  // the salute in the meeting room
      run.place();
      run.play("salute");
      co_await run.wait(1);
      run.complete();
      break;
    // Past the completing task: these run only if their checkpoints are used behind the panel.
    case 4:
      run.place();
      run.play(&GameManager::PlayerAnim3, "BenchSittingIdle");
      co_await run.wait(1);
      run.complete();
      break;
    case 5:
      run.off(&GameManager::father);
      run.on(&Level1_script::cutsene2);
      break;
    default:
      break;
  }
}

}  // namespace od
