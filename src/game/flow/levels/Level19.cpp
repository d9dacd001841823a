#include "game/flow/levels/Level19.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level19(TaskRun<level19>& run) {
  using H = level19;
  switch (run.task) {
    case 0:  // the daughter comes along
      run.play("LetsGo");
      co_await run.wait(1);
      Wake(run, &H::girl);
      break;
    case 1:  // into the car at the garage
      co_await run.wait(1);
      run.off(&H::gragecar);
      break;
    case 2:  // at school
      run.on(&H::schoolkids);
      co_await run.wait(2);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
