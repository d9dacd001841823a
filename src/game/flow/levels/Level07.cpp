/*
 * Coroutine that plays the step chosen by run.task. The chair is shown by three objects in turn,
 * loungechair, handchair and roomchair, each switched off just before the next goes on. Later
 * tasks also reach into other holders, homeline7 and Level1_script, through member pointers.
 */
#include "game/flow/levels/Level07.h"

#include "game/flow/holders/Level1_script.h"
#include "game/flow/holders/homeline7.h"
#include "game/flow/levels/Wake.h"

namespace od {

Routine Level07(TaskRun<dutyline7>& run) {
  using H = dutyline7;
  switch (run.task) {
    case 0:  // the chair from the lounge
      run.show("Good Job Now go inside and put chair there", 10);
      run.place();
      run.play(&GameManager::PlayerAni2, "PickupBox");
      // The flag outlives this call: task 1 clears it, so the two tasks depend on running in
      // order.
      run.gm.Carrying = true;
      run.off(&H::loungechair);
      run.on(&H::handchair);
      co_await run.wait(1);
      break;
    case 1:  // put down in the room
      run.place();
      run.gm.Carrying = false;
      run.off(&H::handchair);
      run.on(&H::roomchair);
      run.play(&GameManager::PlayerAni2, "DropItem");
      co_await run.wait(1);
      run.complete();
      break;
    // Past the completing task: these run only if their checkpoints are used behind the panel.
    case 2:
      run.place();
      run.play(&GameManager::PlayerAni2, "female_greet 0");
      co_await run.wait(1);
      run.play(&GameManager::PlayerAni2, "letsGo");
      // bro1 is a member of homeline7, not of run's own holder type, so H cannot name it.
      EnableAgent(run, &homeline7::bro1);
      run.enable(&homeline7::bro1, "EnemyAI");
      break;
    case 3:
      run.place();
      run.show("Take your brother  to home", 6);
      run.off(&homeline7::bro1);
      run.off(&homeline7::MarketCar);
      run.off(&homeline7::gragecar);
      break;
    case 4:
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
