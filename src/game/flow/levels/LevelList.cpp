// The game's twenty levels: the holder class each level advances its checkpoints through and,
// once written, its steps (a routine in a file of its own beside this one).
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
#include "game/flow/holders/homeline9.h"
#include "game/flow/holders/homelinelevel1.h"
#include "game/flow/holders/level16.h"
#include "game/flow/holders/level17.h"
#include "game/flow/holders/level19.h"
#include "game/flow/holders/level20.h"
#include "game/flow/levels/Level01.h"
#include "game/flow/levels/LevelBlocks.h"

namespace od {

void RegisterLevelBlocks(LevelBlocks& blocks) {
  blocks.add<homeline9>(1, Level01);
  blocks.add<homelinelevel1>(2);
  blocks.add<dutylinelevel3>(3);
  blocks.add<dutyline4>(4);
  blocks.add<dutyline5>(5);
  blocks.add<dutyline6>(6);
  blocks.add<dutyline7>(7);
  blocks.add<dutyline8>(8);
  blocks.add<dutyline9>(9);
  blocks.add<dutyline10>(10);
  blocks.add<homeline11>(11);
  blocks.add<dutyline12>(12);
  blocks.add<dutyline13>(13);
  blocks.add<dutyline14>(14);
  blocks.add<dutyline15>(15);
  blocks.add<level16>(16);
  blocks.add<Level1_script>(17);
  blocks.add<level17>(18);
  blocks.add<level19>(19);
  blocks.add<level20>(20);
}

}  // namespace od
