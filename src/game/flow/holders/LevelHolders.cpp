/*
 * Gathers the holder classes in one function that adds them to the registry it is given. The
 * includes supply the complete types the add calls name, while callers need only the small header
 * with its forward declaration. Registering publishes no instance; each holder does that in its
 * own start().
 */
#include "game/flow/holders/LevelHolders.h"

#include "game/flow/holders/Level1_script.h"
#include "game/flow/holders/Level2_script.h"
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
#include "game/flow/holders/homeline10.h"
#include "game/flow/holders/homeline11.h"
#include "game/flow/holders/homeline7.h"
#include "game/flow/holders/homeline8.h"
#include "game/flow/holders/homeline9.h"
#include "game/flow/holders/homelinelevel1.h"
#include "game/flow/holders/homelinelevel2.h"
#include "game/flow/holders/homelinelevel3.h"
#include "game/flow/holders/homelinelevel5.h"
#include "game/flow/holders/level15_script.h"
#include "game/flow/holders/level16.h"
#include "game/flow/holders/level17.h"
#include "game/flow/holders/level19.h"
#include "game/flow/holders/level20.h"
#include "platform/core/ComponentRegistry.h"

namespace od {

// A new holder needs both its include above and an add line here; the include alone compiles but
// leaves the class unregistered.
void RegisterLevelHolders(ComponentRegistry& registry) {
  registry.add<homeline9>();
  registry.add<homelinelevel1>();
  registry.add<homelinelevel2>();
  registry.add<dutylinelevel3>();
  registry.add<dutyline4>();
  registry.add<dutyline5>();
  registry.add<dutyline6>();
  registry.add<dutyline7>();
  registry.add<homeline7>();
  registry.add<dutyline8>();
  registry.add<dutyline9>();
  registry.add<dutyline10>();
  registry.add<homeline11>();
  registry.add<dutyline12>();
  registry.add<dutyline13>();
  registry.add<dutyline14>();
  registry.add<dutyline15>();
  registry.add<level16>();
  // Class names are no guide to the level: this one holds level 17's objects, and level17 below is
  // a separate class.
  registry.add<Level1_script>();
  registry.add<level17>();
  registry.add<level19>();
  registry.add<level20>();
  // Registered like the others even though no operation reads its fields, so scene files can name
  // it.
  registry.add<Level2_script>();
  registry.add<level15_script>();
  registry.add<homelinelevel3>();
  registry.add<homeline10>();
  registry.add<homeline8>();
  registry.add<homelinelevel5>();
}

}  // namespace od
