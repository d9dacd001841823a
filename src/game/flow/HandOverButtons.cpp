/*
 * Works out each frame who is on foot and which vehicle is out, then switches every control to
 * match, so no click handler has to update them.
 */
#include "game/flow/HandOverButtons.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"

namespace od {

namespace {
bool On(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}
void Show(const Ref<GameObject>& button, bool on) {
  // Called every frame, so it touches the button only when its state really changes.
  if (button && button->activeSelf() != on) button->setActive(on);
}
bool Has(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

void HandOverButtons::update() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const int level = Preferences::Instance().Level();
  const bool father = On(gm->father), partner = On(gm->father2);
  const bool car = On(gm->car), van = On(gm->car2);
  Show(driveCar, father && !car && gm->car && Has(carLevels, level));
  Show(driveVan, father && !van && gm->car2 && Has(vanLevels, level));
  Show(partnerDrives, partner && !van && gm->car2 && Has(partnerLevels, level));
  // Without a father in the scene this stays false and the walking controls remain visible.
  const bool atTheWheel = gm->father && !father && (car || van);
  Show(exitCar, !father && car && gm->father);
  // A vehicle counts as driven by the officer only while father is off.
  Show(exitVan, !father && van && gm->father);
  for (const Ref<GameObject>& control : onFoot) Show(control, !atTheWheel);
  // The van rolling while the officer walks: the partner is at the wheel.
  Show(partnerExits, !partner && van && father && gm->father2 && Has(partnerLevels, level));
}

}  // namespace od
