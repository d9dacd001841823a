/*
 * Sets up the scene of each level from 1 to 20 for the level tests. The common stage comes first,
 * then the level's holders, which create the named objects and the checkpoints, then the extra
 * components some of those objects need. Everything after a holder finds its objects by name in
 * the shared `objects` map, so the holder has to be added before them.
 */
#include <string>
#include <vector>

#include "LevelStage.h"
#include "game/flow/holders/Level1_script.h"
#include "game/flow/holders/dutyline10.h"
#include "game/flow/holders/dutyline12.h"
#include "game/flow/holders/dutyline13.h"
#include "game/flow/holders/dutyline14.h"
#include "game/flow/holders/dutyline15.h"
#include "game/flow/holders/dutyline4.h"
#include "game/flow/holders/dutyline5.h"
#include "game/flow/holders/dutyline6.h"
#include "game/flow/holders/dutyline7.h"
#include "game/flow/holders/dutyline8.h"
#include "game/flow/holders/dutyline9.h"
#include "game/flow/holders/dutylinelevel3.h"
#include "game/flow/holders/homeline11.h"
#include "game/flow/holders/homeline7.h"
#include "game/flow/holders/homeline9.h"
#include "game/flow/holders/homelinelevel1.h"
#include "game/flow/holders/level16.h"
#include "game/flow/holders/level17.h"
#include "game/flow/holders/level19.h"
#include "game/flow/holders/level20.h"
#include "platform/physics/Rigidbody.h"

namespace od::test {

void LevelStage::stageLevel(int level) {
  stage(level);
  // Only names are collected in the switch; the objects go off at the end, once every holder has
  // filled the map.
  std::vector<std::string> startOff;  // what the story switches on
  switch (level) {
    case 1:
      // The argument is the index of the last checkpoint, not their number: 5 makes CP0 to CP5.
      holder<homeline9>(5);
      startOff = {"garragegirl", "schoolgirl", "cutscene"};
      break;
    case 2:
      holder<homelinelevel1>(1);
      startOff = {"cutscene"};
      break;
    case 3:
      holder<dutylinelevel3>(0);
      startOff = {"cutscene"};
      character("dutyofficer");
      break;
    case 4:
      holder<dutyline4>(1);
      startOff = {"realcashcar"};
      break;
    case 5:
      holder<dutyline5>(6);
      startOff = {"marketcarpark", "wifemarket", "DummyFood1", "DummyFood2"};
      // These keys match the five entries the holder's filler makes, "TaskObjects[0]" to
      // "TaskObjects[4]"; an index past them would throw in the last loop.
      for (int i = 0; i < 5; ++i) startOff.push_back("TaskObjects[" + std::to_string(i) + "]");
      character("wifehouse");
      break;
    case 6:
      holder<dutyline6>(1);
      startOff = {"realpolicecar"};
      animated("thief");
      // Gravity starts off so that a test can see the task turn it on.
      objects.at("bag")->addComponent<Rigidbody>()->useGravity = false;
      break;
    case 7:
      holder<dutyline7>(5);
      // Holders of other levels get no checkpoints, and their objects carry the type name as a
      // prefix, as in "homeline7.bro1".
      holder<homeline7>();
      holder<Level1_script>();
      startOff = {"handchair", "roomchair", "Level1_script.cutsene2"};
      character("homeline7.bro1");
      break;
    case 8:
      holder<dutyline8>(5);
      holder<Level1_script>();
      startOff = {"wifeparlor", "policestation_cardummy", "Level1_script.cutsene2"};
      break;
    case 9:
      holder<dutyline9>(5);
      startOff = {"bankcar", "officer_bank"};
      animated("thief");
      animated("thief2");
      break;
    case 10:
      holder<dutyline10>(2);
      startOff = {"bankcar", "officer_bank"};
      break;
    case 11:
      holder<homeline11>(2);
      startOff = {"bankcar", "officer_bank"};
      break;
    case 12:
      holder<dutyline12>(1);
      startOff = {"policebosschair"};
      character("policeBOSS");
      break;
    case 13:
      holder<dutyline13>(4);
      startOff = {"frstofficer", "secndofficer"};
      break;
    case 14:
      holder<dutyline14>(3);
      startOff = {"cutscene", "policecarbombplace"};
      break;
    case 15:
      holder<dutyline15>(2);
      startOff = {"cutscene", "sleepingofficer", "sleepingwife"};
      break;
    case 16:
      holder<level16>(5);
      startOff = {"chairinhand", "chairdrop", "lampdrop1", "lampdrop2", "lampinhand"};
      break;
    case 17:
      // Here this holder is the level's own, so its key is plain "cutsene2", where levels 7 and 8
      // need "Level1_script.cutsene2".
      holder<Level1_script>(2);
      startOff = {"MarketCar", "cutsene", "cutsene2"};
      break;
    case 18:
      holder<level17>(2);
      startOff = {"schoolkids"};
      character("girl");
      character("boy");
      break;
    case 19:
      holder<level19>(2);
      startOff = {"schoolkids"};
      character("girl");
      break;
    case 20:
      holder<level20>(2);
      character("girl");
      character("boy");
      break;
    default:
      // FAIL() returns from this function only: the calling test goes on, with no holder and no
      // checkpoints.
      FAIL() << "no stage for level " << level;
  }
  // at() throws on a name that no holder made, so a misspelt entry cannot pass unnoticed.
  for (const std::string& name : startOff) objects.at(name)->setActive(false);
}

}  // namespace od::test
