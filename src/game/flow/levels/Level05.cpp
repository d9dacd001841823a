#include "game/flow/levels/Level05.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level05(TaskRun<dutyline5>& run) {
  using H = dutyline5;
  switch (run.task) {
    case 0:  // off home
      run.place();
      run.show("Go to Home your wife is waiting for you outside your house", 10);
      run.off(&H::policestationcarpark);
      break;
    case 1:  // the wife comes along and gets in
      run.show("Good Job officer Take your wife to Supermarket", 10);
      run.enable(&H::wifehouse, "EnemyAI");
      run.enable(&H::wifehouse, "HusbandIntoCar");
      EnableAgent(run, &H::wifehouse);
      break;
    case 2:  // at the market
      run.show("Good Job Now go inside", 10);
      run.on(&H::marketcarpark);
      run.on(&H::wifemarket);
      run.putAt(&H::spawnmarkt);
      break;
    case 3:  // an item from the shelf (entry 2, then entry 4)
    case 5:
      run.place();
      run.show("pick items  pointed by arrow ", 6);
      run.play("GrabItem");
      co_await run.wait(1);
      run.on(&H::TaskObjects, run.gm.TaskCounter - 1);
      break;
    case 4:  // into the cart (entry 2)
      run.place();
      run.show("Good Job ", 10);
      run.play("DropItem");
      co_await run.wait(1);
      run.off(&H::TaskObjects, run.gm.TaskCounter - 2);
      run.on(&H::DummyFood1);
      break;
    case 6:  // the second item into the cart (entry 4)
      run.place();
      run.play("DropItem");
      co_await run.wait(1);
      run.off(&H::TaskObjects, run.gm.TaskCounter - 2);
      run.on(&H::DummyFood2);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
