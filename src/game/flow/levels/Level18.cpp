#include "game/flow/levels/Level18.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level18(TaskRun<level17>& run) {
  using H = level17;
  switch (run.task) {
    case 0:  // the children come along, the daughter first
      run.place();
      run.play("LetsGo");
      co_await run.wait(1);
      Wake(run, &H::girl);
      Wake(run, &H::boy);
      break;
    case 1:  // into the car at the garage
      run.place();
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
