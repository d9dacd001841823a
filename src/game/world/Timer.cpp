/*
 * Counts down on a repeating one-second call and reports the loss to the GameManager.
 */
#include "game/world/Timer.h"

#include <string>

#include "game/flow/GameManager.h"

namespace od {

void Timer::start() {
  invokeRepeating("UpdateTime", 1.f, 1.f);
}

void Timer::UpdateTime() {
  // Taken before the decrement, so the tick from 1 to 0 only shows 0 and the next one loses the
  // level.
  const bool counting = time > 0;
  if (counting) --time;
  if (timeTxt) timeTxt->text = std::to_string(counting ? time : 0);
  if (!counting && GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace od
