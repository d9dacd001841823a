/*
 * Applies the subclass's keeps() answer to the object's own active state.
 */
#include "game/world/LevelFilter.h"

#include "game/flow/Preferences.h"

namespace od {

void LevelFilter::update() {
  gameObject().setActive(keeps(Preferences::Instance().Level()));
}

}  // namespace od
