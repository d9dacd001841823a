#include "game/flow/levels/Level20.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level20(TaskRun<level20>& run) {
  using H = level20;
  switch (run.task) {
    case 0:  // the garage car goes
      co_await run.wait(1);
      run.off(&H::gragecar);
      break;
    case 1:  // the children come along and get in
      Wake(run, &H::girl);
      Wake(run, &H::boy);
      break;
    case 2:
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
