#include "game/flow/levels/Level12.h"

#include "game/flow/levels/Wake.h"

namespace od {

Routine Level12(TaskRun<dutyline12>& run) {
  using H = dutyline12;
  switch (run.task) {
    case 0:  // the salute; the chief follows
      run.place();
      run.play("salute");
      run.show("Sir Come and follow me", 7);
      run.enable(&H::policeBOSS, "EnemyAI");
      EnableAgent(run, &H::policeBOSS);
      co_await run.wait(3);
      break;
    case 1:  // the chief in his chair, the officer on the bench
      run.place();
      run.off(&H::policeBOSS);
      run.on(&H::policebosschair);
      run.play("BenchSittingIdle");
      co_await run.wait(3);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
