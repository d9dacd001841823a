#include "game/flow/levels/Level13.h"

namespace od {

Routine Level13(TaskRun<dutyline13>& run) {
  using H = dutyline13;
  switch (run.task) {
    case 0:  // the officers get in at the station
      run.off(&H::oficers_policestation);
      run.off(&H::policecarpark);
      run.show("Go to the location shown on map", 8);
      break;
    case 1:
      run.show("Every thing is undercontrol here go and drop officers", 8);
      break;
    case 2:  // the first officer at his post
      run.on(&H::frstofficer);
      run.show("Good Job now drop Second officer to location shown", 8);
      break;
    case 3:  // the second officer at his post
      run.show("Good Now go to police station", 8);
      run.on(&H::secndofficer);
      break;
    case 4:  // back at the station
      run.complete();
      break;
    default:
      break;
  }
  co_return;
}

}  // namespace od
