#include "game/flow/levels/Level01.h"

namespace od {

Routine Level01(TaskRun<homeline9>& run) {
  using H = homeline9;
  switch (run.task) {
    case 0:  // the breakfast cutscene
      run.off(&H::plocctrl);
      run.on(&H::cutscene);
      run.off(&GameManager::CurrentTrigger);
      run.show("Good Job After breakfast Drop your daughter to school ", 6);
      co_await run.wait(8);
      run.off(&H::cutscene);
      run.on(&H::plocctrl);
      break;
    case 1:  // the daughter gets up from the table
      run.place();
      run.play("LetsGo");
      run.off(&H::tray_hand);
      run.off(&H::tray_table);
      run.off(&H::chair_girl);
      run.on(&H::garragegirl);
      run.show("Good Job Go to Garrage ", 6);
      break;
    case 2:  // into the car at the garage
      run.place();
      run.off(&H::garragegirl);
      run.off(&H::gragecar);
      run.show("Wow  Go and drop your daughter to school", 7);
      break;
    case 3:  // at school
      run.place();
      run.on(&H::schoolgirl);
      run.show("Good job Now go to police Station", 7);
      break;
    case 4:  // at the station
      run.show("Good To your seat Now", 7);
      run.putAt(&H::spawnpoint);
      break;
    case 5:  // the seat
      run.place();
      run.play("female_act_sit_on_chair");
      co_await run.wait(2);
      run.complete();
      break;
    default:
      break;
  }
}

}  // namespace od
