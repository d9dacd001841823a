#include "game/flow/levels/Level16.h"

namespace od {

Routine Level16(TaskRun<level16>& run) {
  using H = level16;
  switch (run.task) {
    // Each pick-up and drop plays on the spot of its checkpoint; Carrying switches the walk.
    case 0:  // the chair picked up
      run.place();
      run.play("PickupBox");
      co_await run.wait(1);
      run.gm.Carrying = true;
      run.off(&H::chairplaced);
      run.on(&H::chairinhand);
      break;
    case 1:  // the chair set down
      run.place();
      run.gm.Carrying = false;
      run.play("Watering");
      co_await run.wait(1);
      run.on(&H::chairdrop);
      run.off(&H::chairinhand);
      break;
    case 2:  // the first lamp picked up
      run.place();
      run.play("PickupBox");
      co_await run.wait(1);
      run.gm.Carrying = true;
      run.off(&H::lampplace1);
      run.on(&H::lampinhand);
      break;
    case 3:  // the first lamp set down
      run.place();
      run.gm.Carrying = false;
      run.play("Watering");
      co_await run.wait(1);
      run.off(&H::lampinhand);
      run.on(&H::lampdrop1);
      break;
    case 4:  // the second lamp picked up
      run.place();
      run.play("PickupBox");
      co_await run.wait(1);
      run.gm.Carrying = true;
      run.off(&H::lampplace2);
      run.on(&H::lampinhand);
      break;
    case 5:  // the second lamp set down
      run.place();
      run.gm.Carrying = false;
      run.play("Watering");
      co_await run.wait(1);
      run.off(&H::lampinhand);
      run.on(&H::lampdrop2);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
