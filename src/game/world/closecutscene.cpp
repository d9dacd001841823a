/*
 * Splits the reaction in two: the image appears within the callback itself, while the swap of
 * objects waits in a coroutine.
 */
#include "game/world/closecutscene.h"

#include "platform/physics/Collider.h"

namespace od {

void closecutscene::onTriggerEnter(Collider& other) {
  if (!other.compareTag("wife")) return;
  if (image) image->setActive(true);
  startCoroutine(close());
}

Routine closecutscene::close() {
  co_await WaitForSeconds{kWait};
  if (cutscene) cutscene->setActive(false);
  if (policeofficer) policeofficer->setActive(true);
  if (girlnew) girlnew->setActive(true);
}

}  // namespace od
