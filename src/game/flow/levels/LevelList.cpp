// The game's twenty levels: the holder class each level advances its checkpoints through, and
// its steps (a routine in a file of its own beside this one).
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
#include "game/flow/levels/Level02.h"
#include "game/flow/levels/Level03.h"
#include "game/flow/levels/Level04.h"
#include "game/flow/levels/Level05.h"
#include "game/flow/levels/Level06.h"
#include "game/flow/levels/Level07.h"
#include "game/flow/levels/Level08.h"
#include "game/flow/levels/Level09.h"
#include "game/flow/levels/Level10.h"
#include "game/flow/levels/Level11.h"
#include "game/flow/levels/Level12.h"
#include "game/flow/levels/Level13.h"
#include "game/flow/levels/Level14.h"
#include "game/flow/levels/Level15.h"
#include "game/flow/levels/Level16.h"
#include "game/flow/levels/Level17.h"
#include "game/flow/levels/Level18.h"
#include "game/flow/levels/Level19.h"
#include "game/flow/levels/Level20.h"
#include "game/flow/levels/LevelBlocks.h"

namespace od {

// The first argument is the key that find() looks up, so the order of these lines has no effect,
// but a repeated number silently replaces the earlier block. The holder in angle brackets must be
// the H of the steps' TaskRun<H>, or the line does not compile. Filling the table reads only each
// holder's type name; its instance is fetched later, whenever a block's holder() or a step asks
// for it, so no scene needs to be loaded yet.
void RegisterLevelBlocks(LevelBlocks& blocks) {
  // The digits in a holder's name are no guide to its level: homeline9 serves level 1, while
  // dutyline9 serves level 9.
  blocks.add<homeline9>(1, Level01);
  blocks.add<homelinelevel1>(2, Level02);
  blocks.add<dutylinelevel3>(3, Level03);
  blocks.add<dutyline4>(4, Level04);
  blocks.add<dutyline5>(5, Level05);
  blocks.add<dutyline6>(6, Level06);
  blocks.add<dutyline7>(7, Level07);
  blocks.add<dutyline8>(8, Level08);
  blocks.add<dutyline9>(9, Level09);
  blocks.add<dutyline10>(10, Level10);
  blocks.add<homeline11>(11, Level11);
  blocks.add<dutyline12>(12, Level12);
  blocks.add<dutyline13>(13, Level13);
  blocks.add<dutyline14>(14, Level14);
  blocks.add<dutyline15>(15, Level15);
  blocks.add<level16>(16, Level16);
  // Level1_script takes number 17, which pushes level17 to level 18; from 19 on, name and number
  // agree again.
  blocks.add<Level1_script>(17, Level17);
  blocks.add<level17>(18, Level18);
  blocks.add<level19>(19, Level19);
  blocks.add<level20>(20, Level20);
}

}  // namespace od
