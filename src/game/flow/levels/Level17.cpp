#include "game/flow/levels/Level17.h"

namespace od {

Routine Level17(TaskRun<Level1_script>& run) {
  using H = Level1_script;
  switch (run.task) {
    case 0:  // at the garage
      run.place();
      co_await run.wait(1);
      run.off(&H::gragecar);
      break;
    case 1:  // at the market
      run.on(&H::MarketCar);
      run.putAt(&H::MarketMomSpawn);
      break;
    case 2:  // the cutscene, which ends the level
      run.off(&GameManager::father);
      run.on(&H::cutsene);
      break;
    default:
      break;
  }
}

}  // namespace od
